// Stock documents: headers (dbjl), lines (dbjlsub), the table of document
// types, the virtual stock rows (jc_xnkcs) and the line view view_crjl that
// stock reports and summaries read.
//
// Column types: amounts, quantities and prices numeric(18,4); rates and
// factors with two decimals as the screens show them. Dates are timestamps
// holding midnight, written as dates (ISO text on SQLite), so "= date"
// compares alike on both backends. The posting sequence number sub_blxh is
// a 15-digit integer kept in a double (PostgreSQL double precision, SQLite
// real): both are IEEE doubles, exact for integers below 2^53, so the numbers
// compare, order and add 1 identically. Flags are smallint not null default
// 0 and texts not null default '', so the rules' "= 0" and "= ''" hold for
// rows written by any writer.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0008_documents(Tdm& dm)
{
    RunDdl(dm, {
        QStringLiteral("create table dbjl ("
                       " sh integer not null default 0,"
                       " DJRQ timestamp,"
                       " DWID integer not null default 0,"
                       " DJLX integer not null default 0,"
                       " ID integer not null primary key,"
                       " djbh varchar(20) not null default '',"
                       " bz varchar(50) not null default '',"
                       " ckid integer not null default 0,"
                       " zkid integer not null default 0,"
                       " sfje numeric(18,4) not null default 0,"
                       " yhje numeric(18,4) not null default 0,"
                       " zdr varchar(20) not null default '',"
                       " djmc varchar(30) not null default '',"
                       " shzt integer not null default 0,"
                       " fjsm varchar(30) not null default '',"
                       " wpid integer not null default 0,"
                       " lysl numeric(18,4) not null default 0,"
                       " ddid integer not null default 0,"
                       " ddsubid integer not null default 0,"
                       " jsje numeric(18,4) not null default 0,"
                       " yfkxf smallint not null default 0,"
                       " ycxfid integer not null default 0,"
                       " yczkl numeric(8,2) not null default 0,"
                       " zhje numeric(18,4) not null default 0,"
                       " xszkl numeric(8,2) not null default 0,"
                       " crlx smallint not null default 0,"
                       " wgrksl numeric(18,4) not null default 0,"
                       " wcrq timestamp,"
                       " llr varchar(20) not null default '',"
                       " shrq timestamp,"
                       " bmid integer not null default 0,"
                       " jsr varchar(20) not null default '',"
                       " mrpf smallint not null default 0,"
                       " khddh varchar(20) not null default '',"
                       " bbfh varchar(10) not null default '',"
                       " skqk varchar(40) not null default '',"
                       " dqsl integer not null default 0)"),
        QStringLiteral("create index ix_dbjl_djbh on dbjl (djbh)"),
        QStringLiteral("create index ix_dbjl_type_date on dbjl (DJLX, DJRQ)"),
        QStringLiteral("create index ix_dbjl_party on dbjl (DWID)"),
        QStringLiteral("create table dbjlsub ("
                       " autoid {identity},"
                       " sub_fg integer not null default 0,"
                       " sub_cbj numeric(18,4) not null default 0,"
                       " sub_bz varchar(50) not null default '',"
                       " sub_wpje numeric(18,4) not null default 0,"
                       " sub_wpdj numeric(18,4) not null default 0,"
                       " sub_wpsl numeric(18,4) not null default 0,"
                       " sub_wpid integer not null default 0,"
                       " sub_id integer not null default 0,"
                       " sub_dfb numeric(9,2) not null default 0,"
                       " sub_ckdj numeric(18,4) not null default 0,"
                       " sub_js numeric(18,4) not null default 0,"
                       " sub_ddid integer not null default 0,"
                       " sub_ddsubid integer not null default 0,"
                       " sub_ddbh varchar(20) not null default '',"
                       " sub_bomid integer not null default 0,"
                       " sub_ckid integer not null default 0,"
                       " sub_djsl numeric(18,4) not null default 0,"
                       " sub_sl numeric(9,2) not null default 0,"
                       " sub_bhsdj numeric(18,4) not null default 0,"
                       " sub_kpsl numeric(18,4) not null default 0,"
                       " sub_kpje numeric(18,4) not null default 0,"
                       " sub_dyautoid integer not null default 0,"
                       " sub_ph varchar(20) not null default '',"
                       " sub_thsl numeric(18,4) not null default 0,"
                       " sub_djrq timestamp,"
                       " sub_djlx integer not null default 0,"
                       " sub_dwid integer not null default 0,"
                       " sub_sh integer not null default 0,"
                       " sub_shrq timestamp,"
                       " sub_xflh varchar(20) not null default '',"
                       " sub_mrpf smallint not null default 0,"
                       " sub_djbh varchar(20) not null default '',"
                       " sub_xh integer not null default 0,"
                       " sub_bbfh varchar(10) not null default '',"
                       " sub_blxh double precision not null default 0,"
                       " sub_xsddsubid integer not null default 0,"
                       " sub_xh1 double precision not null default 0,"
                       " sub_xh11 double precision not null default 0,"
                       " sub_zkl numeric(6,2) not null default 0,"
                       " sub_cplb varchar(30) not null default '',"
                       " sub_zqdj numeric(18,4) not null default 0,"
                       " sub_bz1 varchar(100) not null default '',"
                       " sub_gysid integer not null default 0,"
                       " sub_gysmc varchar(50) not null default '',"
                       " sub_gysjg numeric(18,4) not null default 0,"
                       " sub_clcbj numeric(18,4) not null default 0,"
                       " sub_dz numeric(18,4) not null default 0,"
                       " sub_jgf numeric(18,4) not null default 0,"
                       " sub_chk smallint not null default 0,"
                       " sub_ckcs numeric(18,4) not null default 0)"),
        // Stock and cost of an item along the posting sequence.
        QStringLiteral("create index ix_dbjlsub_item_seq on dbjlsub (sub_wpid, sub_sh, sub_blxh)"),
        QStringLiteral("create index ix_dbjlsub_doc on dbjlsub (sub_id)"),
        QStringLiteral("create index ix_dbjlsub_order_line on dbjlsub (sub_ddsubid)"),
        // The next sequence number of a date and direction is the top of this index.
        QStringLiteral("create index ix_dbjlsub_date_dir on dbjlsub (sub_djrq, sub_fg, sub_blxh)"),
        QStringLiteral("create index ix_dbjlsub_returned on dbjlsub (sub_xsddsubid)"),
        // lxmc names the type in lists; djmc is what a header's save writes
        // into dbjl.djmc ('' keeps the header's own); sub_fg is the direction
        // of the type's lines (0 where the lines carry their own); js_tb the
        // key of the number counter; dwbx 1 where a party is required.
        QStringLiteral("create table sys_djlx ("
                       " djlx integer not null primary key,"
                       " lxmc varchar(30) not null default '',"
                       " djmc varchar(30) not null default '',"
                       " sub_fg integer not null default 0,"
                       " js_tb varchar(20) not null default '',"
                       " dwbx smallint not null default 0)"),
        QStringLiteral("create table jc_xnkcs ("
                       " autoid {identity},"
                       " djlx varchar(20) not null default '',"
                       " djid integer not null default 0,"
                       " wpid integer not null default 0,"
                       " ckid integer not null default 0,"
                       " sl numeric(18,4) not null default 0)"),
        QStringLiteral("create index ix_jc_xnkcs_doc on jc_xnkcs (djlx, djid)"),
    });

    const struct { int type; const char* listName; const char* savedName; int direction; const char* key; int partyRequired; } types[] = {
        {0, "物品初始", "", 1, "CK_KCCS", 0},
        {11, "采购入库单", "采购入库单", 1, "ck_rkd", 1},
        {12, "采购退货单", "采购退货单", -1, "ck_cgthd", 1},
        {13, "其他入库单", "其他入库单", 1, "ck_qtrkd", 0},
        {21, "销售出库单", "销售出库单", -1, "ck_xsd", 1},
        {22, "销售退货单", "销售退货单", 1, "ck_xsthd", 1},
        {23, "其他出库单", "其他出库单", -1, "ck_qtckd", 0},
        {61, "报损单", "报损单", -1, "PSD", 0},
        {62, "报溢单", "报溢单", 1, "PYD", 0},
        {63, "成本调整单", "成本调整单", 0, "", 0},
        {188, "", "", 0, "", 0},
    };
    for (const auto& t : types)
        Exec(dm, QStringLiteral("insert into sys_djlx (djlx, lxmc, djmc, sub_fg, js_tb, dwbx) values (?, ?, ?, ?, ?, ?)"),
             {t.type, QString::fromUtf8(t.listName), QString::fromUtf8(t.savedName), t.direction, QString::fromLatin1(t.key),
              t.partyRequired});

    // One row per line with its header and item. sub_x2, a second line
    // quantity the sales and purchase summaries sum, is written by no
    // operation: the view gives 0.
    CreateView(dm, QStringLiteral("view_crjl"),
               QStringLiteral("select s.*, cast(0 as numeric(18,4)) as sub_x2,"
                              " d.ID, d.DJLX, d.DWID, d.DJRQ, d.sh, d.djbh, d.ckid, d.shrq, d.jsr, d.zdr,"
                              " w.WP_NO, w.WP_MC, w.WP_XH, w.WP_GG, w.WP_JLDW, w.wp_ccbm"
                              " from dbjlsub s"
                              " join dbjl d on d.ID = s.sub_id"
                              " left join jc_wpinfo w on w.ID = s.sub_wpid"));
}

} // namespace cs::migrations
