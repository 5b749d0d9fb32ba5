// Column settings per screen and operator, and the list of screens whose
// grids can be configured (SYS_BDINFO gets a row for every new such screen).
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

// Creates the column-settings table and the table of configurable screens, then registers nine
// screens in SYS_BDINFO.
void m0006_column_settings(Tdm& dm)
{
    // JC_FIELDSMC is indexed on (czy, fname) without uniqueness. Rows that leave out the flags get
    // chk 1 and imechk 0.
    RunDdl(dm, {
        QStringLiteral("create table JC_FIELDSMC ("
                       " autoid {identity},"
                       " czy varchar(20),"
                       " fname varchar(30),"
                       " BEN varchar(20),"
                       " BCH varchar(50),"
                       " cd integer,"
                       " gd integer,"
                       " xh integer,"
                       " chk smallint not null default 1,"
                       " imechk smallint not null default 0)"),
        QStringLiteral("create index ix_jc_fieldsmc on JC_FIELDSMC (czy, fname)"),
        QStringLiteral("create table SYS_BDINFO ("
                       " BDBH varchar(30) not null primary key,"
                       " BDMC varchar(50),"
                       " xh integer)"),
    });
    // Screen ids are Latin-1 form names and form the primary key BDBH, so a repeated name would
    // fail its insert.
    const struct { const char* name; const char* title; } screens[] = {
        {"frm_rkdgl", "采购入库单"},
        {"frm_xsdgl", "销售单"},
        {"frm_xsfhhzb", "销售发货汇总表"},
        {"frm_xsddpb01", "销售订单查询"},
        {"frm_xsddkhzb", "客户销售订单汇总表"},
        {"frm_xsddhzb", "销售订单汇总表"},
        {"frm_wxsfhd", "未发货销售商品汇总表"},
        {"frm_wpgl", "物品资料"},
        {"frm_dwgl", "单位资料"},
    };
    // xh numbers the screens from 1 in list order. The pre-increment gives frm_rkdgl 1 and
    // frm_dwgl 9.
    int order = 0;
    for (const auto& s : screens)
        Exec(dm, QStringLiteral("insert into SYS_BDINFO (BDBH, BDMC, xh) values (?, ?, ?)"),
             {QString::fromLatin1(s.name), QString::fromUtf8(s.title), ++order});
}

} // namespace cs::migrations
