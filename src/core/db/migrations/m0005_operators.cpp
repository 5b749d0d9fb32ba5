// Operators, the right catalogue, granted rights and the list restriction.
// Ships the administrator "管理员" (code "00") with an empty password and
// every right; he sets his password under "用户密码".
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/migrations/MigrationSteps.h"
#include "core/base/Passwords.h"

namespace cs::migrations {
namespace {

// One catalogue row as it goes into sys_qxb: code becomes qxmc, module mkmc, description zymc and
// djlx djlx.
struct SeedRight {
    // Latin-1 right code. It becomes the primary key qxmc of sys_qxb, so a repeated code in
    // kRights makes the seeding insert fail.
    const char* code;
    // UTF-8 module heading, stored in mkmc and copied into SYS_CZYQXB.mk when the administrator's
    // grants are written.
    const char* module;
    // UTF-8 caption of the right, stored in zymc for both the catalogue and the grants.
    const char* description;
    // Document type stored with the right, 0 where the entry names none. The values 11, 12, 13,
    // 21, 22, 23, 61, 62 and 188 are types that m0008 seeds into sys_djlx. The values 1, 2, 31 and
    // 32 are not seeded there.
    int djlx;
};

// The catalogue as this step shipped it, written out rather than read from
// the program's list: a code the program learns later reaches every company,
// new or upgraded, through a later step of its own.
const SeedRight kRights[] = {
    // master data
    {"spzlck", "基本资料", "物品资料查看", 0},
    {"spzlxg", "基本资料", "物品资料修改", 0},
    {"dwzlck", "基本资料", "单位资料查看", 0},
    {"dwzlxg", "基本资料", "单位资料修改", 0},
    {"ckzlck", "基本资料", "仓库资料查看", 0},
    {"ckzlxg", "基本资料", "仓库资料修改", 0},
    {"yhzlck", "基本资料", "银行资料查看", 0},
    {"yhzlxg", "基本资料", "银行资料修改", 0},
    {"bmzlcx", "基本资料", "部门资料查看", 0},
    {"bmzlxg", "基本资料", "部门资料修改", 0},
    {"khwjglck", "基本资料", "客户物价查看", 0},
    {"khwjglxg", "基本资料", "客户物价修改", 0},
    {"gysjgcx", "基本资料", "供应商物价查看", 0},
    {"gysjgxg", "基本资料", "供应商物价修改", 0},
    {"kcsxck", "基本资料", "库存上下限查看", 0},
    {"kcsxxg", "基本资料", "库存上下限修改", 0},
    {"jylcck", "基本资料", "经营历程查看", 0},
    {"jylcxg", "基本资料", "经营历程修改", 0},
    {"dscg", "基本资料", "待审单据", 0},
    {"qsmk", "生产管理", "生产完工入库", 0},
    {"sclldcx", "生产管理", "生产领料单查看", 188},
    {"sclld", "生产管理", "生产领料单修改", 188},
    // purchasing
    {"cgddck", "采购管理", "采购订单查看", 2},
    {"cgddxg", "采购管理", "采购订单修改", 2},
    {"cgrkck", "采购管理", "采购入库单查看", 11},
    {"cgrkxg", "采购管理", "采购入库单修改", 11},
    {"cgthck", "采购管理", "采购退货单查看", 12},
    {"cgthxg", "采购管理", "采购退货单修改", 12},
    {"cgfpck", "采购管理", "采购发票查看", 0},
    {"cgfpxg", "采购管理", "采购发票修改", 0},
    {"fkdcx", "采购管理", "付款单查看", 32},
    {"fkdxg", "采购管理", "付款单修改", 32},
    {"cgrkhzb", "采购报表", "采购入库汇总表", 0},
    {"cgrkmxb", "采购报表", "采购入库明细表", 0},
    {"jhfphzb", "采购报表", "进项发票汇总表", 0},
    {"cgwldzd", "采购报表", "采购对账单", 0},
    {"cgyfzk", "采购报表", "应付账款汇总表", 0},
    {"cgddwdhgyshz", "采购报表", "采购订单未到供应商汇总", 0},
    {"cgddwdhhzb", "采购报表", "采购订单未到货汇总表", 0},
    {"cgcqcghzb", "采购报表", "超期采购订单", 0},
    {"cgjhdkhhzb", "采购报表", "采购进货单客户汇总表", 0},
    // sales
    {"ddck", "销售管理", "订单查看", 0},
    {"ddxg", "销售管理", "订单修改", 0},
    {"xsddck", "销售管理", "销售订单查看", 1},
    {"xsddxg", "销售管理", "销售订单修改", 1},
    {"xsdck", "销售管理", "销售单查看", 21},
    {"xsdxg", "销售管理", "销售单修改", 21},
    {"xsthdck", "销售管理", "销售退货单查看", 22},
    {"xsthdxg", "销售管理", "销售退货单修改", 22},
    {"xsfpck", "销售管理", "销售发票查看", 0},
    {"xsfpxg", "销售管理", "销售发票修改", 0},
    {"fpck", "销售管理", "发票查看", 0},
    {"fpxg", "销售管理", "发票修改", 0},
    {"skdcx", "销售管理", "收款单查看", 31},
    {"skdxg", "销售管理", "收款单修改", 31},
    {"xsskdcx", "销售管理", "销售收款单查看", 31},
    {"xsskdxg", "销售管理", "销售收款单修改", 31},
    {"ddspcx", "销售管理", "订单审批查看", 0},
    {"ddpb", "销售管理", "订单配比", 0},
    {"xsddcx", "销售报表", "销售订单查找", 0},
    {"xshzb", "销售报表", "销售汇总表", 0},
    {"xsmxb", "销售报表", "销售明细表", 0},
    {"xskphzb", "销售报表", "销售开票汇总表", 0},
    {"yszkhzb", "销售报表", "应收账款汇总表", 0},
    {"wldzd", "销售报表", "销售对账单", 0},
    {"xsddkhhzb", "销售报表", "客户销售订单汇总表", 0},
    {"xsddwphzb", "销售报表", "销售订单物品汇总表", 0},
    {"xsddwfhwphzb", "销售报表", "未发货销售物品汇总表", 0},
    {"xskhwphzb", "销售报表", "客户销售物品汇总表", 0},
    {"xsyhzb", "销售报表", "客户销售月汇总表", 0},
    // stock
    {"qtrkdcx", "仓库管理", "其他入库单查看", 13},
    {"qtrkdxg", "仓库管理", "其他入库单修改", 13},
    {"qtckdcx", "仓库管理", "其他出库单查看", 23},
    {"qtckdxg", "仓库管理", "其他出库单修改", 23},
    {"psck", "仓库管理", "报损单查看", 61},
    {"psxg", "仓库管理", "报损单修改", 61},
    {"pyck", "仓库管理", "报溢单查看", 62},
    {"pyxg", "仓库管理", "报溢单修改", 62},
    {"pdck", "仓库管理", "盘点单查看", 0},
    {"pdxg", "仓库管理", "盘点单修改", 0},
    {"kczk", "仓库报表", "库存状况表", 0},
    {"xnkczkb", "仓库报表", "虚拟库存状况表", 0},
    {"qlb", "仓库报表", "缺料表", 0},
    {"ckcrhzb", "仓库报表", "出入库物品汇总表", 0},
    {"ckpspyhzb", "仓库报表", "报损、报溢单汇总表", 0},
    {"ckqnjxcpb", "仓库报表", "收发存报表", 0},
    // money
    {"yhxjzk", "财务管理", "银行现金账款", 0},
    // opening balances
    {"qcyhcx", "期初数据", "期初银行查看", 0},
    {"qcyh", "期初数据", "期初银行修改", 0},
    {"qckcslcx", "期初数据", "期初库存数量查看", 0},
    {"qckcsl", "期初数据", "期初库存数量修改", 0},
    {"qcysyfcx", "期初数据", "期初应收应付查看", 0},
    {"qcysyf", "期初数据", "期初应收应付修改", 0},
    {"cskcscx", "初始化", "初始库存查看", 0},
    {"cskcsxg", "初始化", "初始库存修改", 0},
    {"csxjzcx", "初始化", "初始银行查看", 0},
    {"csxjzxg", "初始化", "初始银行修改", 0},
    {"csysyfcx", "初始化", "初始应收查看", 0},
    {"csysyfxg", "初始化", "初始应收修改", 0},
    {"csysyfcx1", "初始化", "初始应付查看", 0},
    {"csysyfxg1", "初始化", "初始应付修改", 0},
};

} // namespace

// Creates the operator, catalogue, grant and restriction tables, then seeds in a fixed order: the
// catalogue, the administrator, and then his grants. The grants must come last, because their
// insert reads both sys_qxb and the administrator's autoid.
void m0005_operators(Tdm& dm)
{
    // kh_no is varchar(2) with a unique index, so at most one operator holds '00'. kh_ps is wide
    // enough for the stored hash. SYS_CZYQXB and SYS_JBXXSQ get only plain indexes on (ryid, qxmc)
    // and (RYID, LX), so the schema does not reject a repeated grant.
    RunDdl(dm, {
        QStringLiteral("create table kh_yhyinfo ("
                       " autoid {identity},"
                       " kh_no varchar(2) not null,"
                       " kh_xm varchar(10) not null,"
                       " kh_lxdw varchar(20),"
                       " kh_qy varchar(10),"
                       " kh_ps varchar(200),"       // Argon2id hash
                       " kh_isczy smallint not null default 0,"
                       " kh_qx varchar(10),"
                       " kh_iscx smallint not null default 0,"
                       " kh_isgly smallint not null default 0,"
                       " kh_jbxx smallint not null default 0)"),
        QStringLiteral("create unique index ux_kh_yhyinfo_no on kh_yhyinfo (kh_no)"),
        QStringLiteral("create table sys_qxb ("
                       " mkmc varchar(20),"
                       " qxmc varchar(20) not null primary key,"
                       " zymc varchar(50),"
                       " djlx integer)"),
        QStringLiteral("create table SYS_CZYQXB ("
                       " autoid {identity},"
                       " mk varchar(20),"
                       " qxmc varchar(20) not null,"
                       " zymc varchar(50),"
                       " qxzt smallint not null default 0,"
                       " ryid integer not null,"
                       " djlx integer)"),
        QStringLiteral("create index ix_sys_czyqxb_ryid on SYS_CZYQXB (ryid, qxmc)"),
        QStringLiteral("create table SYS_JBXXSQ ("
                       " ID integer not null primary key,"
                       " RYID integer not null,"
                       " KZBH varchar(25),"
                       " KZMC varchar(100),"
                       " LX varchar(50),"
                       " kzmm varchar(25),"
                       " kzid integer)"),
        QStringLiteral("create index ix_sys_jbxxsq_ryid on SYS_JBXXSQ (RYID, LX)"),
    });
    // Inserts one sys_qxb row per kRights entry. Codes are converted as Latin-1, and module and
    // caption as UTF-8.
    for (const SeedRight& r : kRights)
        Exec(dm, QStringLiteral("insert into sys_qxb (mkmc, qxmc, zymc, djlx) values (?, ?, ?, ?)"),
             {QString::fromUtf8(r.module), QString::fromLatin1(r.code), QString::fromUtf8(r.description), r.djlx});
    // kh_ps holds HashPassword of the empty string, not a blank column. kh_isczy and kh_isgly are
    // 1, and kh_iscx and kh_jbxx are 0. The name is bound as a parameter, while the code and the
    // empty texts are literals.
    Exec(dm, QStringLiteral("insert into kh_yhyinfo (kh_no, kh_xm, kh_lxdw, kh_qy, kh_ps, kh_isczy, kh_qx, kh_iscx, kh_isgly, kh_jbxx)"
                            " values ('00', ?, '', '', ?, 1, '', 0, 1, 0)"),
         {QStringLiteral("管理员"), HashPassword(QString())});
    // Copies the whole catalogue as granted rights for the administrator with qxzt 1. The
    // subselect finds his autoid by kh_no '00', which the unique index keeps to one row. For
    // example, the entry cgrkck (采购管理, 采购入库单查看, 11) becomes a grant with mk 采购管理, qxmc cgrkck,
    // qxzt 1, ryid set to his autoid and djlx 11. Rights added to sys_qxb by later steps are not
    // covered by this copy.
    Exec(dm, QStringLiteral("insert into SYS_CZYQXB (mk, qxmc, zymc, qxzt, ryid, djlx)"
                            " select mkmc, qxmc, zymc, 1, (select autoid from kh_yhyinfo where kh_no = '00'), djlx from sys_qxb"));
}

} // namespace cs::migrations
