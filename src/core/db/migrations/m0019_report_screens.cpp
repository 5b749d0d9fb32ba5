// The report screens, and the receipt and payment screens, keep column
// settings per operator: list them among the configurable screens. A screen
// already listed keeps its row.
#include "core/db/Sql.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

// Each listed screen whose BDBH is not yet in SYS_BDINFO is added after the current last position.
// Screens already present are skipped and keep their rows, so a company that already has some of
// these screens gains only the missing ones.
void m0019_report_screens(Tdm& dm)
{
    const struct { const char* name; const char* title; } screens[] = {
        {"frm_kczk", "库存状况"},
        {"frm_kcmxz", "库存明细账"},
        {"frm_qlb", "缺料表"},
        {"frm_qtrkhz", "其他入库汇总表"},
        {"frm_kcsx", "库存上下限设置"},
        {"frm_xspb1", "销售汇总表"},
        {"frm_xspb2", "销售商品汇总表"},
        {"frm_xspbmx", "销售明细表"},
        {"frm_xspbmx1", "销售商品明细表"},
        {"frm_cgpb1", "采购汇总表"},
        {"frm_cgpb2", "采购商品汇总表"},
        {"frm_cgpbmx1", "采购明细表"},
        {"frm_cgpbmx2", "采购商品明细表"},
        {"frm_scfp", "收发存报表"},
        {"frm_xsfhhzb", "销售发货汇总表"},
        {"frm_xshzb", "客户销售月汇总表"},
        {"frm_xshzbmx", "客户销售月明细表"},
        {"frm_xsryhzb", "按销售员明细表"},
        {"frm_crhzb", "出入汇总表"},
        {"frm_qthzb", "其他出入库明细账"},
        {"frm_ckpyhzb", "报损、报溢单汇总表"},
        {"frm_cgrkgyshz", "采购进货单客户汇总表"},
        {"frm_xsddpb01", "销售订单查询"},
        {"frm_xsddkhzb", "客户销售订单汇总表"},
        {"frm_xsddhzb", "销售订单汇总表"},
        {"frm_wxsfhd", "未发货销售商品汇总表"},
        {"frm_cgddcx", "采购订单查询"},
        {"frm_cgddwrk", "采购未到货汇总表"},
        {"frm_cgkhdhzb", "采购订单供应商汇总表"},
        {"frm_cgddhzbwp", "采购未到物品汇总表"},
        {"frm_cgdwphzb", "采购订单商品汇总表"},
        {"frm_cgdwmx", "采购订单物品明细表"},
        {"frm_skd", "收款单"},
        {"frm_fkd", "付款单"},
    };
    // New screens are numbered on from the highest xh. For example, with a maximum of 40 the first
    // screen added gets 41 and the next 42.
    int order = Scalar(dm, QStringLiteral("select max(xh) from SYS_BDINFO")).toInt();
    for (const auto& s : screens) {
        const QString name = QString::fromLatin1(s.name);
        // A screen found by name is skipped without using up a number, so the positions of added
        // screens stay consecutive.
        if (Scalar(dm, QStringLiteral("select count(*) from SYS_BDINFO where BDBH = ?"), {name}).toInt() > 0)
            continue;
        // The pre-increment makes the first new xh one above the maximum read before the loop.
        Exec(dm, QStringLiteral("insert into SYS_BDINFO (BDBH, BDMC, xh) values (?, ?, ?)"), {name, QString::fromUtf8(s.title), ++order});
    }
}

} // namespace cs::migrations
