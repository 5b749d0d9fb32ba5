// The stock reports: stock status by tree level and as one flat list, the
// stock card of one item, the shortage list, the other receipt summary and
// the stock limits. Stock and value come from the per-item-and-warehouse
// totals the posting engine keeps (kc_wpck) where no batch is asked for, so a
// level reads a few thousand rows however long the history; batches and
// periods read the posted lines.
#include "core/frame/DocType.h"
#include "core/reports/ReportCatalog.h"
#include "core/reports/ReportColumns.h"
#include "core/reports/ReportSql.h"

namespace cs::reports {

namespace {

// The item columns each stock report selects, including the tree code and parent code (wp_ccbm,
// wp_sjbm) that the tree fields and hidden columns rely on.
const QString kItemFields = QStringLiteral("a.id, a.wp_ccbm, a.wp_sjbm, a.wp_sfxj, a.wp_no, a.wp_mc, a.wp_xh, a.wp_gg, a.wp_jldw, a.wp_bz");

// Stock quantity and value per key over the engine's totals (no batch) or
// the posted lines (by batch). `key` is an expression over item w.
QString stockSums(Backend b, ReportQuery& q, const ReportParams& p, const QString& key, const QString& where)
{
    // Without a batch the per-item-and-warehouse totals are enough; they carry no batch, so sub_ph
    // is given as an empty text to keep the same columns (code, sub_ph, zsl, zje) in both
    // branches.
    if (!p.batch) {
        // The stored totals are divided by 10000.0 and 100000000.0; the .0 keeps the division
        // decimal even where the columns hold whole numbers.
        QString sql = QStringLiteral("select %1 as code, '' as sub_ph, sum(k.sl) / 10000.0 as zsl, sum(k.je) / 100000000.0 as zje"
                                     " from kc_wpck k join jc_wpinfo w on w.ID = k.wpid where %2")
                          .arg(key, where);
        // A warehouse of 0 or less leaves the condition out, so the sums cover every warehouse.
        if (p.warehouseId > 0)
            sql += QStringLiteral(" and k.ckid = ") + Bind(q, p.warehouseId);
        return sql + QStringLiteral(" group by ") + key;
    }
    // Only posted lines (sub_sh = 1) count, and sub_fg signs each quantity: 10 received (fg 1) and
    // 4 issued (fg -1) leave 10 - 4 = 6.
    QString sql = QStringLiteral("select %1 as code, s.sub_ph, %2 as zsl, %3 as zje"
                                 " from dbjlsub s join jc_wpinfo w on w.ID = s.sub_wpid where s.sub_sh = 1 and %4")
                      .arg(key, Sum(b, QStringLiteral("s.sub_wpsl * s.sub_fg")), ValueSum(b, QStringLiteral("s")), where);
    if (p.warehouseId > 0)
        sql += QStringLiteral(" and s.sub_ckid = ") + Bind(q, p.warehouseId);
    // Grouping by batch as well gives each batch of a node its own row, which the level and list
    // order by sub_ph.
    return sql + QStringLiteral(" group by ") + key + QStringLiteral(", s.sub_ph");
}

ReportQuery stockLevel(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // The subtree condition limits the items summed to the chosen node; the same key is both
    // selected as code and grouped by in stockSums.
    const QString where = QStringLiteral("1 = 1") + Subtree(q, p);
    const QString sums = stockSums(b, q, p, NodeKey(p), where);
    // The columns passed name b.sub_ph, b.zsl and b.zje, which is why both branches of stockSums
    // produce exactly those names.
    q.sql = LevelRows(q, p, kItemFields + QStringLiteral(", b.sub_ph, b.zsl, b.zje"), sums, QStringLiteral("a.wp_ccbm, b.sub_ph"));
    return q;
}

ReportQuery stockList(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // Keyed on the item id so each sum row matches one item through b.code = a.id.
    const QString sums = stockSums(b, q, p, QStringLiteral("w.ID"), QStringLiteral("1 = 1"));
    // The left join keeps items with no stock, showing empty quantity and value, and wp_sfxj '*'
    // drops the category rows.
    q.sql = QStringLiteral("select %1, b.sub_ph, b.zsl, b.zje from jc_wpinfo a left join (%2) b on b.code = a.id"
                           " where a.wp_sfxj <> '*' order by a.wp_ccbm, b.sub_ph")
                .arg(kItemFields, sums);
    return q;
}

QVector<ReportColumn> stockColumns()
{
    QVector<ReportColumn> c = {Text(QStringLiteral("wp_sfxj"), QStringLiteral("标志"), 40)};
    c += {Text(QStringLiteral("wp_no"), QStringLiteral("物品编号")),
          Text(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 140),
          Text(QStringLiteral("wp_gg"), QStringLiteral("规格")),
          Text(QStringLiteral("wp_xh"), QStringLiteral("型号")),
          Text(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
          Text(QStringLiteral("wp_bz"), QStringLiteral("备注")),
          Text(QStringLiteral("sub_ph"), QStringLiteral("批号")),
          Quantity(QStringLiteral("zsl"), QStringLiteral("数量")),
          Amount(QStringLiteral("zje"), QStringLiteral("总成本")),
          Hidden(QStringLiteral("id")),
          Hidden(QStringLiteral("wp_ccbm"), ColumnType::Text),
          Hidden(QStringLiteral("wp_sjbm"), ColumnType::Text)};
    return c;
}

// The type names the stock card shows.
QString typeName(const QString& column)
{
    // Each listed type gets a fixed name written into the SQL text; any other type code falls to
    // the correlated lookup in sys_djlx, which gives null when that table has no such code.
    const auto when
        = [&](DocType t, const char* name) { return QStringLiteral(" when %1 then '%2'").arg(code(t)).arg(QString::fromUtf8(name)); };
    return QStringLiteral("case ") + column + when(DocType::SalesDelivery, "销售单") + when(DocType::PurchaseReceipt, "入库单")
        + when(DocType::PurchaseReturn, "采购退货单") + when(DocType::OtherReceipt, "其他入库单") + when(DocType::Overflow, "报溢单")
        + when(DocType::Loss, "报损单") + QStringLiteral(" else (select t.lxmc from sys_djlx t where t.djlx = ") + column
        + QStringLiteral(") end");
}

// The lines a stock card follows: the item's posted lines, of the warehouse
// and the batch when they are chosen.
QString cardLines(ReportQuery& q, const ReportParams& p, const QString& row)
{
    // The alias is a parameter so the same conditions serve both the card's own lines (s) and the
    // opening balance subquery (o); each call binds its own copies of the values.
    QString where = row + QStringLiteral(".sub_wpid = ") + Bind(q, p.itemId);
    where += QStringLiteral(" and ") + row + QStringLiteral(".sub_sh = 1");
    if (p.warehouseId > 0)
        where += QStringLiteral(" and ") + row + QStringLiteral(".sub_ckid = ") + Bind(q, p.warehouseId);
    if (p.batch)
        where += QStringLiteral(" and ") + row + QStringLiteral(".sub_ph = ") + Bind(q, p.batchNo);
    return where;
}

// A running balance: what the lines before the period hold, plus the sum of
// the period's lines up to and including this one, in units divided once.
QString runningBalance(Backend b, ReportQuery& q, const ReportParams& p, bool value)
{
    // The units are summed as they are and divided only once at the end by UnitsDivisor, so the
    // running sums are not divided line by line.
    const auto units = [&](const QString& row) { return value ? ValueUnits(b, row) : QuantityUnits(b, row); };
    QString opening = QStringLiteral("coalesce((select sum(%1) from dbjlsub o where ").arg(units(QStringLiteral("o")));
    opening += cardLines(q, p, QStringLiteral("o"));
    // Everything before the period start forms the opening; coalesce turns an item with no earlier
    // lines into 0 instead of a null balance.
    opening += QStringLiteral(" and o.sub_djrq < ") + Bind(q, p.from) + QStringLiteral("), 0)");
    // The window adds each line to those before it in sub_blxh order: with an opening of 100 units
    // and period lines of 20 and -5, the rows show 120 and then 115 before the division.
    return QStringLiteral("((%1 + sum(%2) over (order by s.sub_blxh rows between unbounded preceding and current row))%3)")
        .arg(opening, units(QStringLiteral("s")), UnitsDivisor(b, value));
}

// The item's posted lines of the period in posting order (by date, inbound
// before outbound on a day, then as saved) with the running quantity and
// value up to and including each. One pass along the item's index in that
// order (sub_blxh is unique, given out under the writer lock, and follows
// the line's date): no sort, so the first rows come before the rest are
// read, and what lies before the period is read only for its balance.
ReportQuery stockCard(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // Each case has no else, so a receipt line leaves cksl empty and an issue line leaves rksl
    // empty rather than showing 0.
    q.sql = QStringLiteral("select d.djbh, %1 as lxmc, s.sub_djrq as djrq, case when s.sub_fg = 1 then s.sub_wpsl end as rksl,"
                           " case when s.sub_fg = -1 then s.sub_wpsl end as cksl, s.sub_cbj, c.dw_mc, ")
                .arg(typeName(QStringLiteral("s.sub_djlx")));
    // Quantity and value balances each call runningBalance, so the card's conditions and the
    // period start are bound once for each of them.
    q.sql += runningBalance(b, q, p, false) + QStringLiteral(" as ysl, ");
    q.sql += runningBalance(b, q, p, true) + QStringLiteral(" as yye,");
    q.sql += QStringLiteral(" s.sub_bz, s.sub_ph, s.sub_djlx as djlx, s.sub_id as id, s.autoid"
                            " from dbjlsub s join dbjl d on d.ID = s.sub_id left join jc_dwinfo c on c.ID = s.sub_dwid where ");
    q.sql += cardLines(q, p, QStringLiteral("s"));
    // The row order matches the window's order, so every balance belongs to the row it is printed
    // on.
    q.sql += QStringLiteral(" and ") + Period(q, QStringLiteral("s.sub_djrq"), p) + QStringLiteral(" order by s.sub_blxh");
    return q;
}

// Other receipts (posted or not) per tree node over the period.
ReportQuery otherReceiptLevel(Backend b, const ReportParams& p)
{
    ReportQuery q;
    const QString key = NodeKey(p);
    // The first arg fills %1 to %3; the second then fills %4, the lowest marker still left.
    QString sums = QStringLiteral("select %1 as code, %2 as hzsl, %3 as wpje from dbjlsub s join jc_wpinfo w on w.ID = s.sub_wpid"
                                  " where s.sub_djlx = %4 and ")
                       .arg(key, Sum(b, QStringLiteral("s.sub_wpsl")), Sum(b, QStringLiteral("s.sub_wpje")))
                       .arg(code(DocType::OtherReceipt));
    // There is no sub_sh condition, so unposted receipts count as well as posted ones.
    sums += Period(q, QStringLiteral("s.sub_djrq"), p);
    sums += Subtree(q, p) + QStringLiteral(" group by ") + key;
    q.sql = LevelRows(
        q, p, QStringLiteral("a.id, a.wp_sfxj, a.wp_no, a.wp_mc, a.wp_xh, a.wp_gg, a.wp_jldw, b.hzsl, b.wpje, a.wp_ccbm, a.wp_sjbm"), sums,
        QStringLiteral("a.wp_ccbm"));
    return q;
}

// "展开查询": every item with other receipts in the period, flat, kept to
// those whose number, name, model or specification holds the text.
ReportQuery otherReceiptItems(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // Summed per item only; the inner join with jc_wpinfo then keeps just the items that had other
    // receipts in the period.
    QString sums = QStringLiteral("select s.sub_wpid, %1 as hzsl, %2 as wpje from dbjlsub s where s.sub_djlx = %3 and ")
                       .arg(Sum(b, QStringLiteral("s.sub_wpsl")), Sum(b, QStringLiteral("s.sub_wpje")))
                       .arg(code(DocType::OtherReceipt));
    sums += Period(q, QStringLiteral("s.sub_djrq"), p) + QStringLiteral(" group by s.sub_wpid");
    q.sql = QStringLiteral("select a.id, a.wp_sfxj, a.wp_no, a.wp_mc, a.wp_xh, a.wp_gg, a.wp_jldw, b.hzsl, b.wpje, a.wp_ccbm, a.wp_sjbm"
                           " from (%1) b join jc_wpinfo a on a.id = b.sub_wpid")
                .arg(sums);
    if (!p.itemText.isEmpty()) {
        // The four LIKE tests are joined by or, so matching any of number, name, model or
        // specification keeps the item.
        q.sql += QStringLiteral(" where ") + LikePart(q, QStringLiteral("a.wp_no"), p.itemText);
        for (const char* column : {"a.wp_mc", "a.wp_xh", "a.wp_gg"})
            q.sql += QStringLiteral(" or ") + LikePart(q, QLatin1String(column), p.itemText);
    }
    q.sql += QStringLiteral(" order by a.wp_ccbm");
    return q;
}

ReportQuery stockLimits(Backend, const ReportParams& p)
{
    ReportQuery q;
    // Limits are summed per item, over one warehouse or every warehouse, the same way
    // StoredStockLimit reads them.
    QString limits = QStringLiteral("select wpid, sum(xx1) as xx1, sum(xx2) as xx2 from jc_kcsx");
    if (p.warehouseId > 0)
        limits += QStringLiteral(" where ckid = ") + Bind(q, p.warehouseId);
    limits += QStringLiteral(" group by wpid");
    // Only the direct children of the chosen parent code are listed; the left join shows items
    // with no limits as empty.
    q.sql = QStringLiteral("select %1, b.xx1, b.xx2 from jc_wpinfo a left join (%2) b on a.id = b.wpid where a.wp_sjbm = %3"
                           " order by a.wp_ccbm")
                .arg(kItemFields, limits, Bind(q, p.parentCode));
    return q;
}

} // namespace

QVector<ReportDef> StockReports()
{
    // Each block fills one ReportDef and appends a copy; a second report is made by changing the
    // copy already appended.
    QVector<ReportDef> list;
    {
        ReportDef r;
        r.name = QStringLiteral("库存状况");
        r.screen = QStringLiteral("Tfrm_kczk");
        r.title = r.name;
        r.filters = {ReportFilter::Tree, ReportFilter::Warehouse, ReportFilter::Batch};
        r.columns = stockColumns();
        r.build = stockLevel;
        r.treeFlagField = QStringLiteral("wp_sfxj");
        r.treeCodeField = QStringLiteral("wp_ccbm");
        list << r;
        // The flat list keeps the level report's screen, title and columns but drops the tree
        // filter, and clearing the tree fields makes it show as a plain list.
        r.name = QStringLiteral("库存状况全部列表");
        r.filters = {ReportFilter::Warehouse, ReportFilter::Batch};
        r.build = stockList;
        r.treeFlagField.clear();
        r.treeCodeField.clear();
        list << r;
    }
    {
        ReportDef r;
        r.name = QStringLiteral("库存明细账");
        r.screen = QStringLiteral("Tfrm_kcmxz");
        r.title = r.name;
        r.filters = {ReportFilter::Item, ReportFilter::Period, ReportFilter::Warehouse, ReportFilter::Batch};
        r.columns = {Text(QStringLiteral("djbh"), QStringLiteral("单据编号"), 110),
                     Text(QStringLiteral("lxmc"), QStringLiteral("单据类型")),
                     Day(QStringLiteral("djrq"), QStringLiteral("日期")),
                     Quantity(QStringLiteral("rksl"), QStringLiteral("入库数量"), false),
                     Quantity(QStringLiteral("cksl"), QStringLiteral("出库数量"), false),
                     Price(QStringLiteral("sub_cbj"), QStringLiteral("成本价")),
                     Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 140),
                     Quantity(QStringLiteral("ysl"), QStringLiteral("结存数量"), false),
                     Amount(QStringLiteral("yye"), QStringLiteral("结存金额"), false),
                     Text(QStringLiteral("sub_bz"), QStringLiteral("备注")),
                     Text(QStringLiteral("sub_ph"), QStringLiteral("批号")),
                     Hidden(QStringLiteral("djlx")),
                     Hidden(QStringLiteral("id")),
                     Hidden(QStringLiteral("autoid"))};
        // Opening a row's document relies on the hidden djlx and id columns named below.
        r.build = stockCard;
        r.documentTypeField = QStringLiteral("djlx");
        r.documentIdField = QStringLiteral("id");
        list << r;
    }
    {
        ReportDef r;
        r.name = QStringLiteral("缺料表");
        r.screen = QStringLiteral("Tfrm_qlb");
        r.title = r.name;
        r.filters = {ReportFilter::ItemText};
        r.columns = {Text(QStringLiteral("wp_no"), QStringLiteral("物品编号")),
                     Text(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 140),
                     Text(QStringLiteral("wp_xh"), QStringLiteral("型号")),
                     Text(QStringLiteral("wp_gg"), QStringLiteral("规格")),
                     Text(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
                     Quantity(QStringLiteral("wp_aqkc"), QStringLiteral("安全库存"), false),
                     Quantity(QStringLiteral("kcsl"), QStringLiteral("库存量"), false),
                     Quantity(QStringLiteral("qlsl"), QStringLiteral("缺件量"), false)};
        // Only items whose shortage quantity is below zero are listed.
        r.build = [](Backend, const ReportParams& p) {
            ReportQuery q;
            q.sql = QStringLiteral("select * from VIEW_QJ where qlsl < 0");
            if (!p.itemText.isEmpty())
                q.sql += QStringLiteral(" and (") + LikePart(q, QStringLiteral("wp_mc"), p.itemText) + QStringLiteral(" or ")
                    + LikePart(q, QStringLiteral("wp_xh"), p.itemText) + QLatin1Char(')');
            q.sql += QStringLiteral(" order by wp_no");
            return q;
        };
        list << r;
    }
    {
        ReportDef r;
        r.name = QStringLiteral("其他入库汇总表");
        r.screen = QStringLiteral("Tfrm_qtrkhz");
        r.title = r.name;
        r.filters = {ReportFilter::Tree, ReportFilter::Period};
        r.columns = {Text(QStringLiteral("wp_sfxj"), QStringLiteral("下级"), 40)};
        r.columns += ItemColumns();
        r.columns += {Quantity(QStringLiteral("hzsl"), QStringLiteral("数量")), Amount(QStringLiteral("wpje"), QStringLiteral("金额")),
                      Hidden(QStringLiteral("id")), Hidden(QStringLiteral("wp_ccbm"), ColumnType::Text),
                      Hidden(QStringLiteral("wp_sjbm"), ColumnType::Text)};
        r.build = otherReceiptLevel;
        r.treeFlagField = QStringLiteral("wp_sfxj");
        r.treeCodeField = QStringLiteral("wp_ccbm");
        list << r;
        // The flat variant keeps the screen, title and columns of the level report and changes
        // only its name, filters and build.
        r.name = QStringLiteral("其他入库汇总表展开");
        r.filters = {ReportFilter::Period, ReportFilter::ItemText};
        r.build = otherReceiptItems;
        list << r;
    }
    {
        ReportDef r;
        r.name = QStringLiteral("库存上下限设置");
        r.screen = QStringLiteral("Tfrm_kcsx");
        r.title = r.name;
        r.filters = {ReportFilter::Tree, ReportFilter::Warehouse};
        r.columns = {Text(QStringLiteral("wp_sfxj"), QStringLiteral("标志"), 40)};
        r.columns += ItemColumns();
        r.columns += {Quantity(QStringLiteral("xx1"), QStringLiteral("下限"), false),
                      Quantity(QStringLiteral("xx2"), QStringLiteral("上限"), false), Hidden(QStringLiteral("id")),
                      Hidden(QStringLiteral("wp_ccbm"), ColumnType::Text), Hidden(QStringLiteral("wp_sjbm"), ColumnType::Text)};
        // Uses the tree filter and the warehouse, matching what stockLimits reads from parentCode
        // and warehouseId.
        r.build = stockLimits;
        r.treeFlagField = QStringLiteral("wp_sfxj");
        r.treeCodeField = QStringLiteral("wp_ccbm");
        list << r;
    }
    return list;
}

} // namespace cs::reports
