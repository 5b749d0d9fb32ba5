// The sales order reports over the order lines (xs_ddsub with their header):
//  - 销售订单查找: the lines of orders dated in a period, by party, item,
//    kind, customer order number and completion state, each with its row
//    state ("已完成" once delivered less returned covers the ordered quantity);
//  - 客户销售订单汇总表 and 销售订单物品汇总表: ordered against actual
//    quantity per customer and item, with a total row (lx = 1) per customer
//    or per item;
//  - 未发货销售物品汇总表: sales order lines due by a date whose actual
//    quantity is below the ordered one.
// The actual quantity is what posted deliveries carried against a line
// (returns not subtracted); the three last reports refresh it first.
#include "core/reports/SalesOrderReports.h"

#include "core/frame/DocType.h"
#include "core/frame/ExactSum.h"
#include "core/inventory/OrderFulfilment.h"
#include "core/reports/ReportCatalog.h"
#include "core/reports/ReportColumns.h"
#include "core/reports/ReportSql.h"
#include "core/trade/OrderActualQuantity.h"

#include <QLocale>

namespace cs {

// Rows with a non-zero lx are total rows and are skipped so they are not counted twice. If the
// rows have no lx field, every row is summed.
OrderFigures SumOrderFigures(const DataSet& rows)
{
    const int lx = rows.fieldIndex(QStringLiteral("lx"));
    const int ordered = rows.fieldIndex(QStringLiteral("ddsl")), actual = rows.fieldIndex(QStringLiteral("sjfs")),
              shortfall = rows.fieldIndex(QStringLiteral("jy"));
    ExactSum o, a, s;
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (lx >= 0 && rows.value(r, lx).toInt() != 0)
            continue;
        o.add(rows.value(r, ordered));
        a.add(rows.value(r, actual));
        s.add(rows.value(r, shortfall));
    }
    return {o.value(), a.value(), s.value()};
}

// Fixed notation with the fewest digits that read back to the same double, so 1.5 becomes "1.5"
// with no exponent and no trailing zeros.
QString PlainNumber(double value) { return QString::number(value, 'f', QLocale::FloatingPointShortest); }

namespace reports {
namespace {

// This value is put into the SQL text as a literal, not bound, because it is a constant from code,
// not user input.
const int kSalesOrder = code(OrderKind::Sales);
// sub_flg of a sales order line.
const QString kSalesLines = QStringLiteral("s.sub_flg = -1");
// A quantity below another by at least the 4th decimal (SQLite keeps doubles).
const QString kShortOfOrder = QStringLiteral("s.SUB_DDSL - s.sub_sjfs > 0.00005");

// Used as a report's `before` step, so sub_sjfs is up to date when the summary queries read it.
void refreshSales(Tdm& dm) { RefreshActualQuantities(dm, OrderKind::Sales); }

// " and <column> in (select ID from <table> where <a> like ? [or <b> like ?])"
// for a part of a text; nothing when the text is empty.
QString matching(ReportQuery& q, const QString& column, const QString& table, const QString& text, const QStringList& fields)
{
    // An empty text adds no condition and binds nothing, which leaves q.values unchanged.
    if (text.isEmpty())
        return {};
    QString sql = QStringLiteral(" and %1 in (select ID from %2 where ").arg(column, table);
    // Fields are joined with "or". Each LikePart binds its own copy of the pattern, so two fields
    // bind the same text twice, in field order.
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(" or ");
        sql += LikePart(q, fields.at(i), text);
    }
    return sql + QLatin1Char(')');
}

// The Backend argument is not used here because every expression is plain SQL. Values are bound in
// this order: period, optional kind, customer order number, party, item. This matches the order in
// which the text is appended.
ReportQuery orderLines(Backend, const ReportParams& p)
{
    ReportQuery q;
    QString sql = QStringLiteral("select a.ID as id, a.DWID as dwid, a.DJBH as djbh, d.dw_mc, d.dw_no, d.dw_lxdh, a.DJRQ as djrq,"
                                 " a.DJZT as djzt, w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw, a.SUB_DDSL as sub_ddsl,"
                                 " a.SUB_WPDJ as sub_wpdj, a.SUB_DDJE as sub_ddje, a.SUB_FHSL as sub_fhsl, a.djlx, a.khddh,"
                                 " a.SUB_THSL as sub_thsl, a.jhrq, case when %1 then '未完成' else '已完成' end as hzt"
                                 " from VIEW_DDGL a left join jc_wpinfo w on w.ID = a.SUB_WPID left join jc_dwinfo d on d.ID = a.DWID"
                                 " where ")
                      .arg(OpenLineSql(QStringLiteral("a.SUB_FHSL"), QStringLiteral("a.SUB_THSL")));
    sql += Period(q, QStringLiteral("a.DJRQ"), p);
    // Without a chosen kind, every line with a positive djlx is kept.
    if (p.orderKind > 0)
        sql += QStringLiteral(" and a.djlx = ") + Bind(q, p.orderKind);
    else
        sql += QStringLiteral(" and a.djlx > 0");
    // Any order state other than Open or Completed adds no condition on DJZT.
    if (p.orderState == ReportParams::OrderState::Open)
        sql += QStringLiteral(" and a.DJZT = 0");
    else if (p.orderState == ReportParams::OrderState::Completed)
        sql += QStringLiteral(" and a.DJZT = 1");
    if (!p.customerOrderNo.isEmpty())
        sql += QStringLiteral(" and ") + LikePart(q, QStringLiteral("a.khddh"), p.customerOrderNo);
    sql += matching(q, QStringLiteral("a.DWID"), QStringLiteral("jc_dwinfo"), p.partyName,
                    {QStringLiteral("dw_mc"), QStringLiteral("dw_no")});
    sql += matching(q, QStringLiteral("a.SUB_WPID"), QStringLiteral("jc_wpinfo"), p.itemText,
                    {QStringLiteral("wp_mc"), QStringLiteral("wp_no")});
    // Ordering by date, order ID and AUTOID keeps the lines of one order together and in line
    // order.
    q.sql = sql + QStringLiteral(" order by a.DJRQ, a.ID, a.AUTOID");
    return q;
}

// Ordered and actual quantities of the sales order lines dated in the
// period, per customer and item, narrowed by the "过滤条件：" choice:
// on the item (per customer) or on the customer (per item).
QString groupedLines(Backend b, ReportQuery& q, const ReportParams& p, bool choiceOnItem)
{
    // The period values are bound here, before the choice value, and the outer select built later
    // binds nothing. This keeps q.values in the order of the '?' marks. jy is positive where
    // ordered exceeds actual.
    QString sql
        = QStringLiteral("select s.sub_dwid, s.SUB_WPID as sub_wpid, %1 as ddsl, %2 as sjfs, %3 as jy from xs_ddsub s where %4 and ")
              .arg(Sum(b, QStringLiteral("s.SUB_DDSL")), Sum(b, QStringLiteral("s.sub_sjfs")),
                   Sum(b, QStringLiteral("s.SUB_DDSL - s.sub_sjfs")), kSalesLines)
        + Period(q, QStringLiteral("s.sub_djrq"), p);
    // The chosen column name goes into the text, and the typed text is bound. A missing choice
    // leaves the grouping unnarrowed.
    if (!p.choiceField.isEmpty())
        sql += choiceOnItem ? matching(q, QStringLiteral("s.SUB_WPID"), QStringLiteral("jc_wpinfo"), p.choiceText, {p.choiceField})
                            : matching(q, QStringLiteral("s.sub_dwid"), QStringLiteral("jc_dwinfo"), p.choiceText, {p.choiceField});
    return sql + QStringLiteral(" group by s.sub_dwid, s.SUB_WPID");
}

// Rows are ordered by sub_dwid first because addGroupTotals needs each customer's rows to be next
// to each other to make one total per customer.
ReportQuery perCustomer(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // The inner select is built first so its bound values are in q.values before the outer text
    // wraps it.
    const QString inner = groupedLines(b, q, p, true);
    q.sql = QStringLiteral("select 0 as lx, a.sub_dwid, w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw, a.ddsl, a.sjfs, a.jy,"
                           " c.dw_no, c.dw_mc, a.sub_wpid"
                           " from (%1) a left join jc_wpinfo w on w.ID = a.sub_wpid left join jc_dwinfo c on c.ID = a.sub_dwid"
                           " order by a.sub_dwid, w.wp_no, a.sub_wpid")
                .arg(inner);
    return q;
}

// This is the mirror of perCustomer. It groups by item, so ordering by sub_wpid first keeps each
// item's customer rows together for its total.
ReportQuery perItem(Backend b, const ReportParams& p)
{
    ReportQuery q;
    const QString inner = groupedLines(b, q, p, false);
    q.sql = QStringLiteral("select 0 as lx, a.sub_dwid, a.sub_wpid, c.dw_no, c.dw_mc, a.ddsl, a.sjfs, a.jy,"
                           " w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw"
                           " from (%1) a left join jc_wpinfo w on w.ID = a.sub_wpid left join jc_dwinfo c on c.ID = a.sub_dwid"
                           " order by a.sub_wpid, c.dw_no, a.sub_dwid")
                .arg(inner);
    return q;
}

// jy is rounded to 4 decimals. For example, ordered 10 and actual 7.25 gives 2.75. The due date is
// bound right after the text that ends with its '?'.
ReportQuery undelivered(Backend, const ReportParams& p)
{
    ReportQuery q;
    QString sql = QStringLiteral("select d.DJBH as djbh, c.dw_no, c.dw_mc, w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw, d.jhrq,"
                                 " s.SUB_DDSL as sub_ddsl, s.sub_sjfs, round(s.SUB_DDSL - s.sub_sjfs, 4) as jy,"
                                 " d.ID as id, s.SUB_WPID as sub_wpid, s.sub_dwid"
                                 " from xs_ddsub s join xs_dd d on d.ID = s.SUB_FID"
                                 " left join jc_wpinfo w on w.ID = s.SUB_WPID left join jc_dwinfo c on c.ID = s.sub_dwid"
                                 " where d.djlx = %1 and %2 and d.jhrq <= ")
                      .arg(kSalesOrder)
                      .arg(kShortOfOrder)
        + Bind(q, p.dueDate);
    // Each text filter is optional and matches part of the item number, item name or party name.
    // The values are bound in that order.
    if (!p.itemNumber.isEmpty())
        sql += QStringLiteral(" and ") + LikePart(q, QStringLiteral("w.wp_no"), p.itemNumber);
    if (!p.itemText.isEmpty())
        sql += QStringLiteral(" and ") + LikePart(q, QStringLiteral("w.wp_mc"), p.itemText);
    if (!p.partyName.isEmpty())
        sql += QStringLiteral(" and ") + LikePart(q, QStringLiteral("c.dw_mc"), p.partyName);
    q.sql = sql + QStringLiteral(" order by d.jhrq, d.DJBH, s.AUTOID");
    return q;
}

// The three figure columns are the same in both summary reports; only the title of the
// actual-quantity column changes.
QVector<ReportColumn> figureColumns(const QString& actualTitle)
{
    return {Quantity(QStringLiteral("ddsl"), QStringLiteral("订单数量"), false), Quantity(QStringLiteral("sjfs"), actualTitle, false),
            Quantity(QStringLiteral("jy"), QStringLiteral("余缺数量"), false)};
}

} // namespace

// Each block below builds one ReportDef completely and appends it, so the list order is the order
// in which the reports are defined here.
QVector<ReportDef> SalesOrderReports()
{
    QVector<ReportDef> list;
    {
        // The filters listed here are the ones checkParams validates and the screen offers for
        // this report.
        ReportDef r
            = def(QStringLiteral("销售订单查找"), QStringLiteral("Tfrm_xsddpb01"), QStringLiteral("销售订单查询"), QStringLiteral("xsddcx"),
                  {ReportFilter::Period, ReportFilter::PartyName, ReportFilter::ItemText, ReportFilter::OrderKind,
                   ReportFilter::CustomerOrderNo, ReportFilter::OrderState});
        // These labels replace the default captions of the two text filters, because each filter
        // matches either the number or the name.
        r.filterLabels
            = {{ReportFilter::PartyName, QStringLiteral("单位编号、名称：")}, {ReportFilter::ItemText, QStringLiteral("物品编号、名称：")}};
        r.columns = {Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 140),
                     Text(QStringLiteral("djbh"), QStringLiteral("单据编号"), 110),
                     Whole(QStringLiteral("djzt"), QStringLiteral("单据状态")),
                     Text(QStringLiteral("khddh"), QStringLiteral("客户订单号"), 100),
                     Text(QStringLiteral("hzt"), QStringLiteral("行状态"), 60),
                     Day(QStringLiteral("djrq"), QStringLiteral("登记日期"))};
        r.columns += ItemColumns();
        r.columns += {Quantity(QStringLiteral("sub_ddsl"), QStringLiteral("订单数量")),
                      Price(QStringLiteral("sub_wpdj"), QStringLiteral("单价")),
                      Amount(QStringLiteral("sub_ddje"), QStringLiteral("金额")),
                      Quantity(QStringLiteral("sub_fhsl"), QStringLiteral("发货数量")),
                      Quantity(QStringLiteral("sub_thsl"), QStringLiteral("退货数量")),
                      Day(QStringLiteral("jhrq"), QStringLiteral("交货日期")),
                      Hidden(QStringLiteral("id")),
                      Hidden(QStringLiteral("dwid")),
                      Hidden(QStringLiteral("djlx")),
                      Hidden(QStringLiteral("dw_no"), ColumnType::Text),
                      Hidden(QStringLiteral("dw_lxdh"), ColumnType::Text)};
        // No `before` step here: this report shows delivered and returned quantities from the view
        // and does not read sub_sjfs.
        r.build = orderLines;
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("客户销售订单汇总表"), QStringLiteral("Tfrm_xsddkhzb"), QStringLiteral("客户销售订单汇总表"),
                          QStringLiteral("xsddkhhzb"), {ReportFilter::Period, ReportFilter::FieldChoice});
        r.templateName = QStringLiteral("客户销售订单汇总表.rmf");
        // Each pair is a caption and the item column the choice matches against. Only these column
        // names pass checkParams.
        r.fieldChoices = {{QStringLiteral("编号"), QStringLiteral("wp_no")},
                          {QStringLiteral("名称"), QStringLiteral("wp_mc")},
                          {QStringLiteral("型号"), QStringLiteral("wp_xh")},
                          {QStringLiteral("规格"), QStringLiteral("wp_gg")}};
        r.choiceNoneFirst = true;
        r.columns
            = {Text(QStringLiteral("dw_no"), QStringLiteral("单位编号")), Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 140)};
        // The customer's number and name are hidden on item rows because the total row shows them
        // in the item's number and name columns.
        r.columns[0].visible = r.columns[1].visible = false;
        r.columns += {Text(QStringLiteral("wp_no"), QStringLiteral("编号")), Text(QStringLiteral("wp_mc"), QStringLiteral("名称"), 140),
                      Text(QStringLiteral("wp_xh"), QStringLiteral("型号")), Text(QStringLiteral("wp_gg"), QStringLiteral("规格")),
                      Text(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60)};
        r.columns += figureColumns(QStringLiteral("销售出库数量"));
        r.columns += {Hidden(QStringLiteral("lx")), Hidden(QStringLiteral("sub_dwid")), Hidden(QStringLiteral("sub_wpid"))};
        r.build = perCustomer;
        // The actual quantities are refreshed before the query groups sub_sjfs.
        r.before = refreshSales;
        // The customer's row: its number and name in the item's columns, "合计" as the model.
        r.totals = GroupTotals::by(QStringLiteral("sub_dwid"))
                       .markedIn(QStringLiteral("lx"), QStringLiteral("1"))
                       .summing({QStringLiteral("ddsl"), QStringLiteral("sjfs"), QStringLiteral("jy")})
                       .taking(QStringLiteral("wp_no"), QStringLiteral("dw_no"))
                       .taking(QStringLiteral("wp_mc"), QStringLiteral("dw_mc"))
                       .fixing(QStringLiteral("lx"), 1)
                       .fixing(QStringLiteral("wp_xh"), TotalMarker())
                       .fixing(QStringLiteral("sub_wpid"), 0);
        // Trace for customer C with two item rows: the total row gets lx 1, wp_no and wp_mc set to
        // C's dw_no and dw_mc, the total marker in wp_xh, sub_wpid 0, and ddsl, sjfs and jy summed
        // over both rows. SumOrderFigures then skips it through lx.
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("销售订单物品汇总表"), QStringLiteral("Tfrm_xsddhzb"), QStringLiteral("销售订单汇总表"),
                          QStringLiteral("xsddwphzb"), {ReportFilter::Period, ReportFilter::FieldChoice});
        r.templateName = QStringLiteral("销售订单汇总表.rmf");
        r.fieldChoices = {{QStringLiteral("编号"), QStringLiteral("dw_no")}, {QStringLiteral("名称"), QStringLiteral("dw_mc")}};
        r.columns = {Text(QStringLiteral("dw_no"), QStringLiteral("编号")), Text(QStringLiteral("dw_mc"), QStringLiteral("名称"), 140)};
        // The item columns are hidden on customer rows. The item shows once, in its total row,
        // through `copying` and `taking`.
        QVector<ReportColumn> items = ItemColumns();
        for (ReportColumn& c : items)
            c.visible = false;
        r.columns += items;
        r.columns += figureColumns(QStringLiteral("销售出库"));
        r.columns += {Hidden(QStringLiteral("lx")), Hidden(QStringLiteral("sub_dwid")), Hidden(QStringLiteral("sub_wpid"))};
        r.build = perItem;
        r.before = refreshSales;
        // The item's row: its number and name in the party's columns.
        r.totals = GroupTotals::by(QStringLiteral("sub_wpid"))
                       .markedIn(QStringLiteral("lx"), QStringLiteral("1"))
                       .summing({QStringLiteral("ddsl"), QStringLiteral("sjfs"), QStringLiteral("jy")})
                       .taking(QStringLiteral("dw_no"), QStringLiteral("wp_no"))
                       .taking(QStringLiteral("dw_mc"), QStringLiteral("wp_mc"))
                       .copying({QStringLiteral("wp_no"), QStringLiteral("wp_mc"), QStringLiteral("wp_xh"), QStringLiteral("wp_gg"),
                                 QStringLiteral("wp_jldw")})
                       .fixing(QStringLiteral("lx"), 1)
                       .fixing(QStringLiteral("sub_dwid"), 0);
        // In each item's total row, wp_no and wp_mc move into the party columns, the item's own
        // columns are copied from its first row, and sub_dwid is 0.
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("未发货销售物品汇总表"), QStringLiteral("Tfrm_wxsfhd"), QStringLiteral("未发货销售商品汇总表"),
                          QStringLiteral("xsddwfhwphzb"),
                          {ReportFilter::DueDate, ReportFilter::PartyName, ReportFilter::ItemNumber, ReportFilter::ItemText});
        r.templateName = QStringLiteral("未发货销售商品汇总表.rmf");
        r.filterLabels = {{ReportFilter::ItemText, QStringLiteral("物品名称：")}};
        // The first three columns come before ItemColumns, so an index into the item columns here
        // is offset by three.
        r.columns
            = {Text(QStringLiteral("djbh"), QStringLiteral("单据编号"), 110), Text(QStringLiteral("dw_no"), QStringLiteral("单位编号")),
               Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 140)};
        r.columns += ItemColumns();
        // This index depends on the three leading columns and on the order ItemColumns returns.
        // Adding a column before it shifts which column is hidden.
        r.columns[6].visible = false; // 规格
        r.columns += {Day(QStringLiteral("jhrq"), QStringLiteral("交货日期")),
                      Quantity(QStringLiteral("sub_ddsl"), QStringLiteral("订单数量")),
                      Quantity(QStringLiteral("sub_sjfs"), QStringLiteral("实收数量")),
                      Quantity(QStringLiteral("jy"), QStringLiteral("余缺数量")),
                      Hidden(QStringLiteral("id")),
                      Hidden(QStringLiteral("sub_wpid")),
                      Hidden(QStringLiteral("sub_dwid"))};
        // This query filters on sub_sjfs, so the refresh step before it matters as much as it does
        // for the summary reports.
        r.build = undelivered;
        r.before = refreshSales;
        list << r;
    }
    // The caller, AllReports, appends this list after the stock, movement and purchase order
    // reports.
    return list;
}

} // namespace reports
} // namespace cs
