// The purchase order reports: the order line search, the overdue lines, and
// the four summaries of what is still to arrive (per supplier, the items of
// one supplier, per item, the suppliers of one item).
//
// What the summaries count. An order line is outstanding when
//   - its order is a purchase order (djlx 2) that is approved (shzt 1) and
//     not completed by force (wcbz "强制完成": nothing more is expected);
//   - its received quantity, the sum of the posted purchase receipt lines
//     (kind 11, sub_sh 1) made against it (sub_ddsubid), is below the ordered
//     quantity SUB_DDSL.
// Quantities have 4 decimals: "below" means by at least half of 0.0001, so
// SQLite's binary arithmetic never keeps a line received in full.
// Unposted receipts are not goods received yet; purchase returns do not
// reopen an order line (they are not made against one). For each outstanding
// line ordered, received and 未到 = ordered − received are summed; a line
// received in full or beyond it adds nothing, so each row's 未到 is its
// ordered less its received, and the per-supplier row adds up exactly the
// item rows of that supplier (and the per-item row its supplier rows).
#include "core/frame/DocType.h"
#include "core/reports/ReportCatalog.h"
#include "core/reports/ReportColumns.h"
#include "core/reports/ReportSql.h"
#include "core/trade/OrderActualQuantity.h"

namespace cs::reports {

namespace {

const QString kForced = QStringLiteral("强制完成");

// The outstanding purchase order lines with their order's supplier, item,
// ordered quantity `qty` and received quantity `got`. The text ends inside
// the where clause, so a caller may add " and …" conditions on d and s.
QString outstandingLines(Backend b, ReportQuery& q)
{
    QString sql
        = QStringLiteral("select d.DWID as dwid, s.SUB_WPID as sub_wpid, s.SUB_DDSL as qty, coalesce(r.got, 0) as got"
                         " from xs_ddsub s join xs_dd d on d.ID = s.SUB_FID"
                         " left join (select sub_ddsubid, %1 as got from dbjlsub where sub_djlx = %2 and sub_sh = 1 and sub_ddsubid > 0"
                         " group by sub_ddsubid) r on r.sub_ddsubid = s.AUTOID"
                         " where d.djlx = %3 and d.shzt = 1 and s.SUB_DDSL - coalesce(r.got, 0) > 0.00005 and d.wcbz <> ")
              .arg(Sum(b, QStringLiteral("sub_wpsl")))
              .arg(code(DocType::PurchaseReceipt))
              .arg(code(OrderKind::Purchase));
    return sql + Bind(q, kForced);
}

// The outstanding lines summed per supplier or per item,
// optionally of one item or one supplier (`of`), with the screen's one text
// filter matched against number or name. The sums are named as the screen's
// columns: ordered, received, outstanding.
enum class Per { Supplier, Item };
enum class Of { All, Supplier, Item };

ReportQuery outstanding(Backend b, const ReportParams& p, Per per, Of of, const QString& ordered, const QString& received,
                        const QString& open)
{
    ReportQuery q;
    const bool bySupplier = per == Per::Supplier;
    const QString key = bySupplier ? QStringLiteral("dwid") : QStringLiteral("sub_wpid");
    QString sql = bySupplier ? QStringLiteral("select g.dwid, c.dw_no, c.dw_mc")
                             : QStringLiteral("select g.sub_wpid, w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw");
    sql += QStringLiteral(", g.%1, g.%2, g.%3 from (select a.%4, %5 from (")
               .arg(ordered, received, open, key,
                    QStringLiteral("%1 as %2, %3 as %4, %5 as %6")
                        .arg(Sum(b, QStringLiteral("a.qty")), ordered, Sum(b, QStringLiteral("a.got")), received,
                             Sum(b, QStringLiteral("a.qty - a.got")), open));
    sql += outstandingLines(b, q);
    if (of == Of::Supplier)
        sql += QStringLiteral(" and d.DWID = ") + Bind(q, p.partyId);
    else if (of == Of::Item)
        sql += QStringLiteral(" and s.SUB_WPID = ") + Bind(q, p.itemId);
    sql += QStringLiteral(") a group by a.%1) g ").arg(key);
    sql += bySupplier ? QStringLiteral("left join jc_dwinfo c on c.ID = g.dwid")
                      : QStringLiteral("left join jc_wpinfo w on w.ID = g.sub_wpid");
    const QString alias = bySupplier ? QStringLiteral("c.dw_") : QStringLiteral("w.wp_");
    if (const QString text = bySupplier ? p.partyName : p.itemText; !text.isEmpty()) {
        sql += QStringLiteral(" where (") + LikePart(q, alias + QStringLiteral("no"), text);
        sql += QStringLiteral(" or ") + LikePart(q, alias + QStringLiteral("mc"), text) + QLatin1Char(')');
    }
    q.sql = sql + QStringLiteral(" order by %1no, g.%2").arg(alias, key);
    return q;
}

// 采购订单查找: purchase order lines by order date, supplier name, item name
// and completion state.
ReportQuery orderLines(Backend, const ReportParams& p)
{
    ReportQuery q;
    QString sql = QStringLiteral("select d.ID as id, d.DWID as dwid, d.DJBH as djbh, c.dw_mc, c.dw_no, c.dw_lxdh, d.DJRQ as djrq,"
                                 " case when d.DJZT = 1 then '已完成' else '未完成' end as djzt,"
                                 " w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw, s.SUB_DDSL as sub_ddsl, s.SUB_WPDJ as sub_wpdj,"
                                 " s.SUB_DDJE as sub_ddje, s.SUB_FHSL as sub_fhsl, d.djlx, '采购订单' as lxmc, d.khddh"
                                 " from xs_ddsub s join xs_dd d on d.ID = s.SUB_FID"
                                 " left join jc_wpinfo w on w.ID = s.SUB_WPID left join jc_dwinfo c on c.ID = d.DWID"
                                 " where d.djlx = %1 and ")
                      .arg(code(OrderKind::Purchase));
    sql += Period(q, QStringLiteral("d.DJRQ"), p);
    if (p.orderState == ReportParams::OrderState::Open)
        sql += QStringLiteral(" and d.DJZT = 0");
    else if (p.orderState == ReportParams::OrderState::Completed)
        sql += QStringLiteral(" and d.DJZT = 1");
    if (!p.partyName.isEmpty())
        sql += QStringLiteral(" and ") + LikePart(q, QStringLiteral("c.dw_mc"), p.partyName);
    if (!p.itemText.isEmpty())
        sql += QStringLiteral(" and ") + LikePart(q, QStringLiteral("w.wp_mc"), p.itemText);
    q.sql = sql + QStringLiteral(" order by d.DJRQ, d.ID, s.sub_xh, s.AUTOID");
    return q;
}

// 超期采购订单: purchase order lines due on or before the day whose actual
// quantity (posted receipts, refreshed first) is below the ordered quantity,
// whatever the order's approval or completion state.
ReportQuery overdueLines(Backend, const ReportParams& p)
{
    ReportQuery q;
    q.sql = QStringLiteral("select d.ID as id, d.djlx, d.DJBH as djbh, c.dw_no, c.dw_mc, w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw,"
                           " d.jhrq, s.SUB_DDSL as sub_ddsl, s.sub_sjfs, round(s.SUB_DDSL - s.sub_sjfs, 4) as jy"
                           " from xs_ddsub s join xs_dd d on d.ID = s.SUB_FID"
                           " left join jc_wpinfo w on w.ID = s.SUB_WPID left join jc_dwinfo c on c.ID = s.sub_dwid"
                           " where d.djlx = %1 and s.SUB_DDSL - s.sub_sjfs > 0.00005 and d.jhrq <= ")
                .arg(code(OrderKind::Purchase))
        + Bind(q, p.dueDate) + QStringLiteral(" order by d.jhrq, d.ID, s.sub_xh, s.AUTOID");
    return q;
}

QVector<ReportColumn> partyColumns()
{
    return {Hidden(QStringLiteral("dwid")), Text(QStringLiteral("dw_no"), QStringLiteral("单位编号")),
            Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 160)};
}

QVector<ReportColumn> itemColumns(bool idFirst)
{
    QVector<ReportColumn> c = ItemColumns();
    if (idFirst)
        c.prepend(Hidden(QStringLiteral("sub_wpid")));
    else
        c << Hidden(QStringLiteral("sub_wpid"));
    return c;
}

} // namespace

QVector<ReportDef> PurchaseOrderReports()
{
    const QString partyText = QStringLiteral("单位编号或名称：");
    const QString itemText = QStringLiteral("物品编号或名称：");
    QVector<ReportDef> list;
    {
        ReportDef r = def(
            QStringLiteral("采购订单查找"), QStringLiteral("Tfrm_cgddcx"), QStringLiteral("采购订单查询"), QStringLiteral("cgddck"),
            {ReportFilter::Period, ReportFilter::PartyName, ReportFilter::ItemText, ReportFilter::OrderKind, ReportFilter::OrderState});
        r.filterLabels.insert(ReportFilter::ItemText, QStringLiteral("物品名称："));
        r.columns
            = {Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 160),
               Text(QStringLiteral("djbh"), QStringLiteral("单据编号"), 110), Text(QStringLiteral("lxmc"), QStringLiteral("单据类型")),
               Day(QStringLiteral("djrq"), QStringLiteral("登记日期")), Text(QStringLiteral("djzt"), QStringLiteral("状态"), 60)};
        r.columns += ItemColumns();
        r.columns += {Quantity(QStringLiteral("sub_ddsl"), QStringLiteral("订单数量"), false),
                      Price(QStringLiteral("sub_wpdj"), QStringLiteral("单价")),
                      Amount(QStringLiteral("sub_ddje"), QStringLiteral("金额"), false),
                      Quantity(QStringLiteral("sub_fhsl"), QStringLiteral("收货数量"), false),
                      Hidden(QStringLiteral("id")),
                      Hidden(QStringLiteral("dwid")),
                      Hidden(QStringLiteral("djlx")),
                      Hidden(QStringLiteral("dw_no"), ColumnType::Text),
                      Hidden(QStringLiteral("dw_lxdh"), ColumnType::Text),
                      Hidden(QStringLiteral("khddh"), ColumnType::Text)};
        r.build = orderLines;
        r.documentTypeField = QStringLiteral("djlx");
        r.documentIdField = QStringLiteral("id");
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("超期采购订单"), QStringLiteral("Tfrm_cgddwrk"), QStringLiteral("采购未到货汇总表"),
                          QStringLiteral("cgcqcghzb"), {ReportFilter::DueDate});
        r.filterLabels.insert(ReportFilter::DueDate, QStringLiteral("到期交货日期："));
        r.columns
            = {Text(QStringLiteral("djbh"), QStringLiteral("单据编号"), 110), Text(QStringLiteral("dw_no"), QStringLiteral("单位编号")),
               Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 160)};
        r.columns += ItemColumns();
        r.columns += {Day(QStringLiteral("jhrq"), QStringLiteral("交货日期")),
                      Quantity(QStringLiteral("sub_ddsl"), QStringLiteral("订单数量")),
                      Quantity(QStringLiteral("sub_sjfs"), QStringLiteral("实收数量")),
                      Quantity(QStringLiteral("jy"), QStringLiteral("余缺数量")),
                      Hidden(QStringLiteral("id")),
                      Hidden(QStringLiteral("djlx"))};
        r.build = overdueLines;
        r.before = [](Tdm& dm) { RefreshActualQuantities(dm, OrderKind::Purchase); };
        r.documentTypeField = QStringLiteral("djlx");
        r.documentIdField = QStringLiteral("id");
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("采购订单未到供应商汇总"), QStringLiteral("Tfrm_cgkhdhzb"), QStringLiteral("采购订单供应商汇总表"),
                          QStringLiteral("cgddwdhgyshz"), {ReportFilter::PartyName});
        r.filterLabels.insert(ReportFilter::PartyName, partyText);
        r.columns = partyColumns();
        r.columns += {Quantity(QStringLiteral("cgsl"), QStringLiteral("采购订单数量")),
                      Quantity(QStringLiteral("fhsl"), QStringLiteral("发货数量")),
                      Quantity(QStringLiteral("ddsl"), QStringLiteral("未到货数量"))};
        r.build = [](Backend b, const ReportParams& p) {
            return outstanding(b, p, Per::Supplier, Of::All, QStringLiteral("cgsl"), QStringLiteral("fhsl"), QStringLiteral("ddsl"));
        };
        list << r;

        r = def(QStringLiteral("采购订单物品汇总表"), QStringLiteral("Tfrm_cgddhzbwp"), QStringLiteral("采购未到物品汇总表"),
                QStringLiteral("cgddwdhgyshz"), {ReportFilter::Party, ReportFilter::ItemText});
        r.filterLabels.insert(ReportFilter::ItemText, itemText);
        r.columns = itemColumns(false);
        r.columns
            += {Quantity(QStringLiteral("cgsl"), QStringLiteral("采购数量")), Quantity(QStringLiteral("shsl"), QStringLiteral("收货数量")),
                Quantity(QStringLiteral("je"), QStringLiteral("未到数量"))};
        r.build = [](Backend b, const ReportParams& p) {
            return outstanding(b, p, Per::Item, Of::Supplier, QStringLiteral("cgsl"), QStringLiteral("shsl"), QStringLiteral("je"));
        };
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("采购订单未到货汇总表"), QStringLiteral("Tfrm_cgdwphzb"), QStringLiteral("采购订单商品汇总表"),
                          QStringLiteral("cgddwdhhzb"), {ReportFilter::ItemText});
        r.filterLabels.insert(ReportFilter::ItemText, itemText);
        r.columns = itemColumns(true);
        r.columns
            += {Quantity(QStringLiteral("ddsl"), QStringLiteral("订货数量")), Quantity(QStringLiteral("shsl"), QStringLiteral("收货数量")),
                Quantity(QStringLiteral("je"), QStringLiteral("末到货数量"))};
        r.build = [](Backend b, const ReportParams& p) {
            return outstanding(b, p, Per::Item, Of::All, QStringLiteral("ddsl"), QStringLiteral("shsl"), QStringLiteral("je"));
        };
        list << r;

        r = def(QStringLiteral("采购订单物品明细表"), QStringLiteral("Tfrm_cgdwmx"), QStringLiteral("采购订单物品明细表"),
                QStringLiteral("cgddwdhhzb"), {ReportFilter::Item, ReportFilter::PartyName});
        r.filterLabels.insert(ReportFilter::PartyName, partyText);
        r.columns = partyColumns();
        r.columns += {Quantity(QStringLiteral("ddsl"), QStringLiteral("订单数量"), false),
                      Quantity(QStringLiteral("dhsl"), QStringLiteral("收货数量"), false),
                      Quantity(QStringLiteral("ye"), QStringLiteral("末到货数量"), false)};
        r.build = [](Backend b, const ReportParams& p) {
            return outstanding(b, p, Per::Supplier, Of::Item, QStringLiteral("ddsl"), QStringLiteral("dhsl"), QStringLiteral("ye"));
        };
        list << r;
    }
    return list;
}

} // namespace cs::reports
