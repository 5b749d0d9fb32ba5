// The sales and purchase movement reports: summaries by party and by item
// with their total rows, the line details they drill to, the receipts–
// issues–balance report, the delivery summary by category level, monthly
// sales per customer, sales lines by handler, other receipts and issues per
// party, loss and overflow per item and purchases per supplier and item.
//
// Lines carry their document's kind, date, party and posted flag
// (sub_djlx, sub_djrq, sub_dwid, sub_sh), so the sums read dbjlsub alone and
// join headers only for the fields that live there. Sales count
// quantity × −sub_fg (returns negative), purchases × sub_fg.
#include "core/db/DataSet.h"
#include "core/frame/DocType.h"
#include "core/frame/ExactSum.h"
#include "core/io/PrintData.h"
#include "core/reports/ReportCatalog.h"
#include "core/reports/ReportColumns.h"
#include "core/reports/ReportSql.h"

namespace cs::reports {

namespace {

// The two document kinds one report family covers, and the text put before s.sub_fg in every
// signed sum.
struct Family {
    DocType forward, back; // delivery/return or receipt/return
    QString sign;          // multiplies sub_fg
};
const Family kSales{DocType::SalesDelivery, DocType::SalesReturn, QStringLiteral("-")};
const Family kPurchases{DocType::PurchaseReceipt, DocType::PurchaseReturn, QString()};

// Every family query filters on these two codes, so one query never mixes sales with purchases.
QString kinds(const Family& f) { return QStringLiteral("s.sub_djlx in (%1, %2)").arg(code(f.forward)).arg(code(f.back)); }

QString signedSum(Backend b, const Family& f, const QString& column)
{
    // For sales the expression becomes s.sub_wpsl * -s.sub_fg: a line with sub_fg -1 and quantity
    // 5 adds 5, and one with sub_fg 1 adds -5. Purchases multiply by sub_fg unchanged.
    return Sum(b, QStringLiteral("s.%1 * %2s.sub_fg").arg(column, f.sign));
}

QString posted(const ReportParams& p, bool always = false)
{
    // Adds the posted test when `always` is set or when the report's unposted box is off. With
    // includeUnposted on and always false, nothing is added and unposted lines count.
    return always || !p.includeUnposted ? QStringLiteral(" and s.sub_sh = 1") : QString();
}

// One row per party and item, then the party's total row.
ReportQuery byParty(Backend b, const Family& f, const ReportParams& p, bool postedOnly)
{
    // Period, LikePart and Bind append their values to q as their text is written. Pieces must
    // therefore be concatenated in the order their '?' appear in the final SQL, or the values bind
    // to the wrong places.
    ReportQuery q;
    QString inner = QStringLiteral("select s.sub_dwid as dwid, s.sub_wpid, %1 as sub_wpsl, %2 as sub_wpje from dbjlsub s where %3 and ")
                        .arg(signedSum(b, f, QStringLiteral("sub_wpsl")), signedSum(b, f, QStringLiteral("sub_wpje")), kinds(f));
    inner += Period(q, QStringLiteral("s.sub_djrq"), p);
    // The purchase summary passes false, so it counts unposted lines whatever the unposted box
    // says.
    if (postedOnly)
        inner += posted(p);
    // The party filter matches names through a subquery, so grouping still reads dbjlsub alone.
    if (!p.partyName.isEmpty())
        inner += QStringLiteral(" and s.sub_dwid in (select ID from jc_dwinfo where ") + LikePart(q, QStringLiteral("dw_mc"), p.partyName)
            + QLatin1Char(')');
    inner += QStringLiteral(" group by s.sub_dwid, s.sub_wpid");
    // sub_x2 is a constant 0 that the columns and totals name. Ordering by dwid keeps each party's
    // rows adjacent, as its total row needs.
    q.sql = QStringLiteral("select a.dwid, c.dw_mc, w.wp_no, w.wp_mc, w.wp_xh, w.wp_jldw, 0 as sub_x2, a.sub_wpsl, a.sub_wpje, a.sub_wpid"
                           " from (%1) a left join jc_wpinfo w on w.ID = a.sub_wpid left join jc_dwinfo c on c.ID = a.dwid"
                           " order by a.dwid, w.wp_no")
                .arg(inner);
    return q;
}

// One row per item and party, then the item's total row.
ReportQuery byItem(Backend b, const Family& f, const ReportParams& p)
{
    ReportQuery q;
    // Neither item summary tests posting, so both count posted and unposted lines alike.
    QString inner = QStringLiteral("select s.sub_wpid, s.sub_dwid as dwid, %1 as sub_wpsl, %2 as sub_wpje from dbjlsub s where %3 and ")
                        .arg(signedSum(b, f, QStringLiteral("sub_wpsl")), signedSum(b, f, QStringLiteral("sub_wpje")), kinds(f));
    inner += Period(q, QStringLiteral("s.sub_djrq"), p);
    // The text matches item name or model. The two LikePart calls bind in the order written, name
    // first, matching the SQL.
    if (!p.itemText.isEmpty())
        inner += QStringLiteral(" and s.sub_wpid in (select ID from jc_wpinfo where ") + LikePart(q, QStringLiteral("wp_mc"), p.itemText)
            + QStringLiteral(" or ") + LikePart(q, QStringLiteral("wp_xh"), p.itemText) + QLatin1Char(')');
    inner += QStringLiteral(" group by s.sub_wpid, s.sub_dwid");
    // Ordered by item, then party, so each item's rows are adjacent for the total row grouped on
    // sub_wpid.
    q.sql = QStringLiteral("select a.sub_wpid, a.dwid, c.dw_mc, c.dw_lxdh, w.wp_no, w.wp_mc, 0 as sub_x2, a.sub_wpsl, a.sub_wpje"
                           " from (%1) a left join jc_wpinfo w on w.ID = a.sub_wpid left join jc_dwinfo c on c.ID = a.dwid"
                           " order by a.sub_wpid, a.dwid")
                .arg(inner);
    return q;
}

// The lines of one party or one item, values as stored.
ReportQuery lines(const Family& f, const ReportParams& p, bool ofParty, bool postedOnly)
{
    ReportQuery q;
    // No sign is applied here, unlike the summaries, so quantity and amount are shown as stored on
    // each line.
    QString sql
        = QStringLiteral("select s.sub_djrq as djrq, d.djbh, s.sub_id as id, w.wp_no, w.wp_mc, w.wp_xh, w.wp_jldw, c.dw_mc, 0 as sub_x2,"
                         " s.sub_wpsl, s.sub_wpdj, s.sub_wpje, t.lxmc, s.sub_djlx as djlx"
                         " from dbjlsub s join dbjl d on d.ID = s.sub_id left join jc_wpinfo w on w.ID = s.sub_wpid"
                         " left join jc_dwinfo c on c.ID = s.sub_dwid left join sys_djlx t on t.djlx = s.sub_djlx where ")
        + kinds(f);
    // ofParty picks the party or the item filter. Its value is bound before the period's, matching
    // where it stands in the text.
    sql += ofParty ? QStringLiteral(" and s.sub_dwid = ") + Bind(q, p.partyId) : QStringLiteral(" and s.sub_wpid = ") + Bind(q, p.itemId);
    sql += QStringLiteral(" and ") + Period(q, QStringLiteral("s.sub_djrq"), p);
    if (postedOnly)
        sql += posted(p);
    // Lines of one day come in autoid order.
    q.sql = sql + QStringLiteral(" order by s.sub_djrq, s.autoid");
    return q;
}

// withNumber adds the item number only for the sales summary. The hidden fields give the totals
// dwid, dw_mc and sub_x2 without showing them, and keep sub_wpid.
QVector<ReportColumn> byPartyColumns(bool withNumber, const QString& nameTitle)
{
    QVector<ReportColumn> c;
    if (withNumber)
        c << Text(QStringLiteral("wp_no"), QStringLiteral("物品编号"));
    c << Text(QStringLiteral("wp_mc"), nameTitle, 140) << Text(QStringLiteral("wp_xh"), QStringLiteral("型号"), 120)
      << Text(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60) << Quantity(QStringLiteral("sub_wpsl"), QStringLiteral("数量"))
      << Amount(QStringLiteral("sub_wpje"), QStringLiteral("金额")) << Hidden(QStringLiteral("dwid"))
      << Hidden(QStringLiteral("dw_mc"), ColumnType::Text) << Hidden(QStringLiteral("sub_x2"), ColumnType::Quantity)
      << Hidden(QStringLiteral("sub_wpid"));
    return c;
}

QVector<ReportColumn> byItemColumns()
{
    return {Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 160),
            Text(QStringLiteral("dw_lxdh"), QStringLiteral("联系电话"), 120),
            Quantity(QStringLiteral("sub_wpsl"), QStringLiteral("数量")),
            Amount(QStringLiteral("sub_wpje"), QStringLiteral("金额")),
            Hidden(QStringLiteral("sub_wpid")),
            Hidden(QStringLiteral("dwid")),
            Hidden(QStringLiteral("wp_no"), ColumnType::Text),
            Hidden(QStringLiteral("wp_mc"), ColumnType::Text),
            Hidden(QStringLiteral("sub_x2"), ColumnType::Quantity)};
}

// withWeight adds sub_x2, always 0 from lines(), only for the sales party detail.
QVector<ReportColumn> partyLineColumns(bool withWeight)
{
    QVector<ReportColumn> c
        = {Day(QStringLiteral("djrq"), QStringLiteral("日期")), Text(QStringLiteral("djbh"), QStringLiteral("单据编号"), 110),
           Text(QStringLiteral("wp_mc"), QStringLiteral("品名"), 140), Text(QStringLiteral("wp_xh"), QStringLiteral("型号")),
           Text(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60)};
    if (withWeight)
        c << Quantity(QStringLiteral("sub_x2"), QStringLiteral("总重量"));
    c << Quantity(QStringLiteral("sub_wpsl"), QStringLiteral("数量")) << Price(QStringLiteral("sub_wpdj"), QStringLiteral("单价"))
      << Amount(QStringLiteral("sub_wpje"), QStringLiteral("金额")) << Text(QStringLiteral("lxmc"), QStringLiteral("单据类型"))
      << Hidden(QStringLiteral("id")) << Hidden(QStringLiteral("djlx"));
    return c;
}

QVector<ReportColumn> itemLineColumns()
{
    return {Text(QStringLiteral("djbh"), QStringLiteral("单据编号"), 110),
            Day(QStringLiteral("djrq"), QStringLiteral("日期")),
            Text(QStringLiteral("lxmc"), QStringLiteral("单据类型")),
            Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 160),
            Quantity(QStringLiteral("sub_x2"), QStringLiteral("重量")),
            Quantity(QStringLiteral("sub_wpsl"), QStringLiteral("数量")),
            Price(QStringLiteral("sub_wpdj"), QStringLiteral("单价")),
            Amount(QStringLiteral("sub_wpje"), QStringLiteral("金额")),
            Hidden(QStringLiteral("id")),
            Hidden(QStringLiteral("djlx"))};
}

// Names the fields holding a line's document type and document ID; each detail query selects
// sub_djlx and sub_id, or DJLX and DJID, under these names.
void asDetail(ReportDef& r)
{
    r.documentTypeField = QStringLiteral("djlx");
    r.documentIdField = QStringLiteral("id");
}

// Receipts, issues and balance per item over posted lines by line date.
ReportQuery receiptsIssuesBalance(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // For a line that fails the condition the case yields null.
    const auto sumWhen
        = [&](const QString& cond, const QString& expr) { return Sum(b, QStringLiteral("case when %1 then %2 end").arg(cond, expr)); };
    // Each condition holds one '?' for the start: six of them, in the order
    // the sums are written, then the end.
    const QString before = QStringLiteral("s.sub_djrq < ?");
    // Receipts are period lines with sub_fg 1 and issues those with -1, each summed unsigned; the
    // opening and closing sums are signed by sub_fg.
    const QString in = QStringLiteral("s.sub_djrq >= ? and s.sub_fg = 1");
    const QString out = QStringLiteral("s.sub_djrq >= ? and s.sub_fg = -1");
    // Six copies of the start date: two for the opening sums and four for the period sums. The end
    // date is bound after them, where its '?' follows in the text.
    for (int i = 0; i < 6; ++i)
        q.values << p.from;
    // Every posted line up to the end enters the closing sums. When sub_fg is only 1 or -1,
    // closing equals opening plus receipts less issues: 10 opening, 4 in and 3 out give 11.
    QString inner
        = QStringLiteral("select s.sub_wpid, %1 as qcksl, %2 as qckje, %3 as bqrksl, %4 as bqrkje, %5 as bqcksl, %6 as bqckje,"
                         " %7 as qmwpsl, %8 as qmwpje from dbjlsub s where s.sub_sh = 1 and s.sub_djrq <= ")
              .arg(sumWhen(before, QStringLiteral("s.sub_wpsl * s.sub_fg")), sumWhen(before, QStringLiteral("s.sub_wpje * s.sub_fg")),
                   sumWhen(in, QStringLiteral("s.sub_wpsl")), sumWhen(in, QStringLiteral("s.sub_wpje")),
                   sumWhen(out, QStringLiteral("s.sub_wpsl")), sumWhen(out, QStringLiteral("s.sub_wpje")),
                   Sum(b, QStringLiteral("s.sub_wpsl * s.sub_fg")), Sum(b, QStringLiteral("s.sub_wpje * s.sub_fg")))
        + Bind(q, p.to);
    // A warehouse id of 0 or less leaves all warehouses in.
    if (p.warehouseId > 0)
        inner += QStringLiteral(" and s.sub_ckid = ") + Bind(q, p.warehouseId);
    inner += QStringLiteral(" group by s.sub_wpid");
    q.sql = QStringLiteral(
                "select w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw, w.wp_sjbm, a.* from (%1) a join jc_wpinfo w on w.ID = a.sub_wpid")
                .arg(inner);
    // Below the top only the items directly under parentCode are kept, since wp_sjbm must equal
    // it; "00000" keeps every item.
    if (p.parentCode != QLatin1String("00000"))
        q.sql += QStringLiteral(" where w.wp_sjbm = ") + Bind(q, p.parentCode);
    q.sql += QStringLiteral(" order by w.wp_ccbm");
    return q;
}

// Deliveries less returns, posted or not, of the period (and of one maker):
// "select <key> as code, zsl, zje" over the lines, `where` added to the lines' conditions.
QString deliverySums(Backend b, ReportQuery& q, const ReportParams& p, const QString& key,
                     const std::function<QString(ReportQuery&)>& where)
{
    // The inner join drops lines with no jc_wpinfo row and lets the extra condition test the item
    // columns through w.
    QString sums = QStringLiteral("select %1 as code, %2 as zsl, %3 as zje from dbjlsub s join jc_wpinfo w on w.ID = s.sub_wpid")
                       .arg(key, signedSum(b, kSales, QStringLiteral("sub_wpsl")), signedSum(b, kSales, QStringLiteral("sub_wpje")));
    // A maker filter joins the header here, so its value binds before the period's, following the
    // text.
    if (!p.maker.isEmpty())
        sums += QStringLiteral(" join dbjl d on d.ID = s.sub_id and d.zdr = ") + Bind(q, p.maker);
    sums += QStringLiteral(" where ") + kinds(kSales) + QStringLiteral(" and ") + Period(q, QStringLiteral("s.sub_djrq"), p);
    // An empty std::function adds no condition; deliveryAll passes one.
    if (where)
        sums += where(q);
    return sums + QStringLiteral(" group by ") + key;
}

// The rows a delivery summary keeps: those whose model holds the model text
// when one is given, else, with "只显示有销售数量", those with a quantity sold.
QString soldRows(ReportQuery& q, const ReportParams& p)
{
    // A model text takes precedence: with both set, soldOnly is ignored.
    if (!p.model.isEmpty())
        return QStringLiteral(" and ") + LikePart(q, QStringLiteral("a.wp_xh"), p.model);
    return p.soldOnly ? QStringLiteral(" and b.zsl <> 0") : QString();
}

// a is jc_wpinfo and b the sums. Both delivery queries and LevelRows select these fields, so the
// one column list fits either build.
const QString kDeliveryFields
    = QStringLiteral("a.id, a.wp_sfxj, a.wp_no, a.wp_xh, a.wp_gg, a.wp_mc, a.wp_jldw, b.zsl, b.zje, a.wp_ccbm, a.wp_sjbm");

// Per node directly under the code: everything sold whose code starts with the node's.
ReportQuery deliveryLevel(Backend b, const ReportParams& p)
{
    ReportQuery q;
    const QString sums = deliverySums(b, q, p, NodeKey(p), [&p](ReportQuery& q) { return Subtree(q, p); });
    q.sql = LevelRows(q, p, kDeliveryFields, sums, QStringLiteral("a.wp_ccbm"), [&p](ReportQuery& q) { return soldRows(q, p); });
    return q;
}

// "全部范围": every item and category of the tree, each with what was sold of
// itself (a category sells nothing of its own).
ReportQuery deliveryAll(Backend b, const ReportParams& p)
{
    ReportQuery q;
    const QString sums = deliverySums(b, q, p, QStringLiteral("s.sub_wpid"), {});
    // The left join keeps every tree entry, so an item or category with no sales has null zsl and
    // zje. With "只显示有销售数量" those rows drop out as well, since null <> 0 is not true.
    q.sql = QStringLiteral("select %1 from jc_wpinfo a left join (%2) b on b.code = a.id where 1 = 1").arg(kDeliveryFields, sums)
        + soldRows(q, p) + QStringLiteral(" order by a.wp_ccbm");
    return q;
}

// The receivable ledger's sales and returns of one month.
QString monthRange(ReportQuery& q, const QString& column, const ReportParams& p)
{
    // Bound as a half-open range from the 1st to the 1st of the next month: month 12 runs to the
    // 1st of month 1 of the following year. A month outside 1–12 gives an invalid QDate.
    const QDate first(p.year, p.month, 1);
    q.values << first << first.addMonths(1);
    return column + QStringLiteral(" >= ? and ") + column + QStringLiteral(" < ?");
}

ReportQuery monthlySales(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // The four text arguments fill %1–%4 first. The two codes then fill %5 and %6 in turn, since
    // each QString::arg replaces the lowest marker left.
    QString inner
        = QStringLiteral("select z.DWID as dwid, %1 as yymm, %2 as zjje, %3 as jsje, %4 as ye from ZW_ZWJL z where z.DJLX in (%5, %6) and ")
              .arg(YearMonth(b, QStringLiteral("z.DJRQ")), Sum(b, QStringLiteral("z.ZJJE")), Sum(b, QStringLiteral("z.JSJE")),
                   Sum(b, QStringLiteral("z.ZJJE - z.JSJE")))
              .arg(code(DocType::SalesDelivery))
              .arg(code(DocType::SalesReturn));
    // Grouped by party and year-month; since the range is one month, each party yields one row.
    inner += monthRange(q, QStringLiteral("z.DJRQ"), p) + QStringLiteral(" group by z.DWID, ") + YearMonth(b, QStringLiteral("z.DJRQ"));
    q.sql
        = QStringLiteral(
              "select a.dwid, c.dw_no, c.dw_mc, a.yymm, a.zjje, a.jsje, a.ye from (%1) a left join jc_dwinfo c on c.ID = a.dwid where 1 = 1")
              .arg(inner);
    // Number, then name, bind after the month range, matching their order in the SQL.
    if (!p.partyNumber.isEmpty())
        q.sql += QStringLiteral(" and ") + LikePart(q, QStringLiteral("c.dw_no"), p.partyNumber);
    if (!p.partyName.isEmpty())
        q.sql += QStringLiteral(" and ") + LikePart(q, QStringLiteral("c.dw_mc"), p.partyName);
    q.sql += QStringLiteral(" order by c.dw_no");
    return q;
}

ReportQuery monthlySalesLines(Backend, const ReportParams& p)
{
    ReportQuery q;
    // ye here is one entry's ZJJE − JSJE, the figure printInPairs prints and totals.
    q.sql = QStringLiteral("select z.AUTOID as autoid, z.DJRQ as djrq, z.ZJJE - z.JSJE as ye, z.DJBH as djbh, z.DJID as id, z.DJLX as djlx"
                           " from ZW_ZWJL z where z.DJLX in (%1, %2) and z.DWID = ")
                .arg(code(DocType::SalesDelivery))
                .arg(code(DocType::SalesReturn))
        + Bind(q, p.partyId);
    q.sql += QStringLiteral(" and ") + monthRange(q, QStringLiteral("z.DJRQ"), p) + QStringLiteral(" order by z.DJRQ, z.AUTOID");
    return q;
}

// "销售日报表" prints a month's documents two to a row (djrq1, djbh1, zjje1
// left, djrq2, djbh2, zjje2 right) under "总金额", the month's sum.
void printInPairs(const DataSet& rows, QVariantMap& variables, QMap<QString, PrintRows>& tables)
{
    // Even rows open a new map and odd rows fill its right side: five rows give three maps, the
    // last holding only djrq1, djbh1 and zjje1.
    PrintRows pairs;
    ExactSum total;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString side = QString::number(r % 2 + 1);
        if (r % 2 == 0)
            pairs << QVariantMap();
        pairs.last().insert(QStringLiteral("djrq") + side, rows.value(r, QStringLiteral("djrq")));
        pairs.last().insert(QStringLiteral("djbh") + side, rows.value(r, QStringLiteral("djbh")));
        pairs.last().insert(QStringLiteral("zjje") + side, rows.value(r, QStringLiteral("ye")));
        total.add(rows.value(r, QStringLiteral("ye")));
    }
    tables.insert(QStringLiteral("明细"), pairs);
    // The total is summed exactly and printed with two decimals: entries of 12.5 and 7.25 print
    // "19.75".
    variables.insert(QStringLiteral("总金额"), QString::number(total.value(), 'f', 2));
}

// Posted sales lines by posting date, optionally of one handler.
ReportQuery salesByHandler(Backend, const ReportParams& p)
{
    ReportQuery q;
    // Filtered and ordered by the posting date sub_shrq, not the line date. Quantity and amount
    // carry the same sign as in the summaries.
    QString sql
        = QStringLiteral("select d.djbh, d.jsr, t.lxmc, s.sub_shrq, c.dw_mc, s.sub_djrq as djrq, w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg,"
                         " -s.sub_fg * s.sub_wpsl as sub_wpsl, w.wp_jldw, s.sub_wpdj, -s.sub_fg * s.sub_wpje as sub_wpje,"
                         " s.sub_id as id, s.sub_djlx as djlx"
                         " from dbjlsub s join dbjl d on d.ID = s.sub_id left join jc_dwinfo c on c.ID = s.sub_dwid"
                         " left join jc_wpinfo w on w.ID = s.sub_wpid left join sys_djlx t on t.djlx = s.sub_djlx where ")
        + kinds(kSales) + QStringLiteral(" and ") + Period(q, QStringLiteral("s.sub_shrq"), p);
    // A blank or all-space handler means every handler. The bound value is trimmed too, so " X "
    // matches jsr "X".
    if (!p.handler.trimmed().isEmpty())
        sql += QStringLiteral(" and d.jsr = ") + Bind(q, p.handler.trimmed());
    q.sql = sql + QStringLiteral(" order by s.sub_shrq, s.autoid");
    return q;
}

const QString kOtherKinds = QStringLiteral("s.sub_djlx in (%1, %2)").arg(code(DocType::OtherReceipt)).arg(code(DocType::OtherIssue));

// The quantity of lines of kind t only, null otherwise, so one pass totals both kinds side by
// side.
QString whenKind(DocType t) { return QStringLiteral("case when s.sub_djlx = %1 then s.sub_wpsl end").arg(code(t)); }

// Other receipts and issues, posted or not, per party.
ReportQuery otherByParty(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // rk and ck are unsigned quantities per kind; zsl and zje are net by sub_fg.
    QString inner = QStringLiteral("select s.sub_dwid as dwid, %1 as rk, %2 as ck, %3 as zsl, %4 as zje from dbjlsub s where %5 and ")
                        .arg(Sum(b, whenKind(DocType::OtherReceipt)), Sum(b, whenKind(DocType::OtherIssue)),
                             Sum(b, QStringLiteral("s.sub_wpsl * s.sub_fg")), Sum(b, QStringLiteral("s.sub_wpje * s.sub_fg")), kOtherKinds)
        + Period(q, QStringLiteral("s.sub_djrq"), p) + QStringLiteral(" group by s.sub_dwid");
    // The left join keeps dwid values with no party row, whose dw_no and dw_mc are null; a name
    // filter then drops them.
    q.sql = QStringLiteral(
                "select a.dwid, c.dw_no, c.dw_mc, a.rk, a.ck, a.zsl, a.zje from (%1) a left join jc_dwinfo c on c.ID = a.dwid where 1 = 1")
                .arg(inner);
    if (!p.partyName.isEmpty())
        q.sql += QStringLiteral(" and ") + LikePart(q, QStringLiteral("c.dw_mc"), p.partyName);
    q.sql += QStringLiteral(" order by c.dw_no");
    return q;
}

// One party's other receipts and issues per item.
ReportQuery otherOfParty(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // The receipt-kind sum is named cksl and the issue-kind sum rksl; the report titles cksl
    // "入库数量" and rksl "出库数量", so the shown titles follow the kinds.
    QString inner = QStringLiteral("select s.sub_wpid, %1 as cksl, %2 as rksl, %3 as zsl from dbjlsub s where %4 and s.sub_dwid = ")
                        .arg(Sum(b, whenKind(DocType::OtherReceipt)), Sum(b, whenKind(DocType::OtherIssue)),
                             Sum(b, QStringLiteral("s.sub_wpsl * s.sub_fg")), kOtherKinds)
        + Bind(q, p.partyId);
    inner += QStringLiteral(" and ") + Period(q, QStringLiteral("s.sub_djrq"), p) + QStringLiteral(" group by s.sub_wpid");
    q.sql = QStringLiteral("select w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw, a.cksl, a.rksl, a.zsl, a.sub_wpid"
                           " from (%1) a left join jc_wpinfo w on w.ID = a.sub_wpid order by w.wp_no")
                .arg(inner);
    return q;
}

// Posted losses and overflows per item by line date; an item with other
// posted lines in the period is listed with empty quantities.
ReportQuery lossOverflow(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // No kind filter applies here: every posted line in the period groups by item, so an item with
    // neither kind gets null bssl and bysl.
    QString inner = QStringLiteral("select s.sub_wpid, %1 as bssl, %2 as bysl from dbjlsub s where s.sub_sh = 1 and ")
                        .arg(Sum(b, whenKind(DocType::Loss)), Sum(b, whenKind(DocType::Overflow)))
        + Period(q, QStringLiteral("s.sub_djrq"), p) + QStringLiteral(" group by s.sub_wpid");
    // The inner join drops items with no jc_wpinfo row. The item text, when given, starts the
    // where clause and matches names only.
    q.sql
        = QStringLiteral(
              "select w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw, a.bssl, a.bysl, a.sub_wpid from (%1) a join jc_wpinfo w on w.ID = a.sub_wpid")
              .arg(inner);
    if (!p.itemText.isEmpty())
        q.sql += QStringLiteral(" where ") + LikePart(q, QStringLiteral("w.wp_mc"), p.itemText);
    q.sql += QStringLiteral(" order by w.wp_no");
    return q;
}

// Posted purchases per item and supplier by posting date; the item's total row follows its suppliers.
ReportQuery purchasesBySupplier(Backend b, const ReportParams& p)
{
    ReportQuery q;
    // rksl and tksl are unsigned quantities per kind; jy nets them by sub_fg.
    QString inner
        = QStringLiteral(
              "select s.sub_wpid as wpid, s.sub_dwid, %1 as rksl, %2 as tksl, %3 as jy from dbjlsub s where %4 and s.sub_sh = 1 and ")
              .arg(Sum(b, whenKind(DocType::PurchaseReceipt)), Sum(b, whenKind(DocType::PurchaseReturn)),
                   Sum(b, QStringLiteral("s.sub_wpsl * s.sub_fg")), kinds(kPurchases))
        + Period(q, QStringLiteral("s.sub_shrq"), p) + QStringLiteral(" group by s.sub_wpid, s.sub_dwid");
    // Ordered by item, then supplier number, so each item's rows stay adjacent for the total row
    // grouped on wpid.
    q.sql = QStringLiteral("select a.sub_dwid, c.dw_mc, a.wpid, w.wp_no, w.wp_mc, w.wp_xh, w.wp_gg, w.wp_jldw, a.rksl, a.tksl, a.jy"
                           " from (%1) a left join jc_wpinfo w on w.ID = a.wpid left join jc_dwinfo c on c.ID = a.sub_dwid"
                           " order by a.wpid, c.dw_no")
                .arg(inner);
    return q;
}

// Amounts and quantities per month of the period, for the summaries' charts.
ReportQuery monthly(Backend b, const Family& f, const ReportParams& p, bool postedOnly)
{
    ReportQuery q;
    // The same YearMonth expression is selected and grouped on, giving one row per month; order by
    // 1 sorts by it.
    const QString month = YearMonth(b, QStringLiteral("s.sub_djrq"));
    q.sql = QStringLiteral("select %1 as yymm, %2 as sub_wpsl, %3 as sub_wpje from dbjlsub s where %4 and ")
                .arg(month, signedSum(b, f, QStringLiteral("sub_wpsl")), signedSum(b, f, QStringLiteral("sub_wpje")), kinds(f))
        + Period(q, QStringLiteral("s.sub_djrq"), p);
    if (postedOnly)
        q.sql += posted(p);
    q.sql += QStringLiteral(" group by ") + month + QStringLiteral(" order by 1");
    return q;
}

} // namespace

QVector<ReportDef> MovementReports()
{
    QVector<ReportDef> list;
    // Filter sets shared by several reports below.
    const QVector<ReportFilter> summary = {ReportFilter::Period, ReportFilter::PartyName};
    const QVector<ReportFilter> itemSummary = {ReportFilter::Period, ReportFilter::ItemText};
    {
        ReportDef r = def(QStringLiteral("销售汇总表"), QStringLiteral("Tfrm_xspb1"), QStringLiteral("销售汇总表AAA"),
                          QStringLiteral("xshzb"), {ReportFilter::Period, ReportFilter::PartyName, ReportFilter::Unposted});
        r.templateName = QStringLiteral("发出销售物品汇总表.rmf");
        r.columns = byPartyColumns(true, QStringLiteral("物品名称"));
        r.build = [](Backend b, const ReportParams& p) { return byParty(b, kSales, p, true); };
        r.totals = GroupTotals::by(QStringLiteral("dwid"))
                       .markedIn(QStringLiteral("wp_mc"))
                       .taking(QStringLiteral("wp_xh"), QStringLiteral("dw_mc"))
                       .summing({QStringLiteral("sub_x2"), QStringLiteral("sub_wpsl"), QStringLiteral("sub_wpje")})
                       .copying({QStringLiteral("dw_mc")});
        list << r;
        // Assigning def() replaces the whole ReportDef, so fields set on the sales summary, such
        // as templateName, do not carry over.
        r = def(QStringLiteral("采购汇总表"), QStringLiteral("Tfrm_cgpb1"), QStringLiteral("采购汇总表"), QStringLiteral("cgrkhzb"),
                summary);
        r.columns = byPartyColumns(false, QStringLiteral("商品名称"));
        r.build = [](Backend b, const ReportParams& p) { return byParty(b, kPurchases, p, false); };
        // list.last() is the sales summary just appended; it must be pushed before this copy is
        // read.
        r.totals = list.last().totals;
        list << r;
    }
    {
        const GroupTotals itemTotals = GroupTotals::by(QStringLiteral("sub_wpid"))
                                           .markedIn(QStringLiteral("dw_mc"))
                                           .taking(QStringLiteral("dw_lxdh"), QStringLiteral("wp_mc"))
                                           .summing({QStringLiteral("sub_x2"), QStringLiteral("sub_wpsl"), QStringLiteral("sub_wpje")})
                                           .copying({QStringLiteral("wp_no"), QStringLiteral("wp_mc")});
        ReportDef r = def(QStringLiteral("销售商品汇总表"), QStringLiteral("Tfrm_xspb2"), QStringLiteral("销售商品汇总表"),
                          QStringLiteral("xsmxb"), itemSummary);
        r.templateName = QStringLiteral("销售商品汇总表.rmf");
        r.columns = byItemColumns();
        r.build = [](Backend b, const ReportParams& p) { return byItem(b, kSales, p); };
        r.totals = itemTotals;
        list << r;
        r = def(QStringLiteral("采购商品汇总表"), QStringLiteral("Tfrm_cgpb2"), QStringLiteral("采购商品汇总表"), QStringLiteral("cgrkmxb"),
                itemSummary);
        r.columns = byItemColumns();
        r.build = [](Backend b, const ReportParams& p) { return byItem(b, kPurchases, p); };
        r.totals = itemTotals;
        list << r;
    }
    {
        // Only the sales party detail passes postedOnly true and offers the unposted box; the
        // other three details list posted and unposted lines alike.
        ReportDef r = def(QStringLiteral("销售明细表"), QStringLiteral("Tfrm_xspbmx"), QStringLiteral("销售明细表"), {},
                          {ReportFilter::Party, ReportFilter::Period, ReportFilter::Unposted});
        r.templateName = QStringLiteral("销售明细表.rmf");
        r.columns = partyLineColumns(true);
        r.build = [](Backend, const ReportParams& p) { return lines(kSales, p, true, true); };
        asDetail(r);
        list << r;
        r = def(QStringLiteral("采购明细表"), QStringLiteral("Tfrm_cgpbmx1"), QStringLiteral("采购明细表"), {},
                {ReportFilter::Party, ReportFilter::Period});
        r.columns = partyLineColumns(false);
        r.build = [](Backend, const ReportParams& p) { return lines(kPurchases, p, true, false); };
        asDetail(r);
        list << r;
        r = def(QStringLiteral("销售商品明细表"), QStringLiteral("Tfrm_xspbmx1"), QStringLiteral("销售商品明细表"), {},
                {ReportFilter::Item, ReportFilter::Period});
        r.columns = itemLineColumns();
        r.build = [](Backend, const ReportParams& p) { return lines(kSales, p, false, false); };
        asDetail(r);
        list << r;
        r = def(QStringLiteral("采购商品明细表"), QStringLiteral("Tfrm_cgpbmx2"), QStringLiteral("采购商品明细表"), {},
                {ReportFilter::Item, ReportFilter::Period});
        r.columns = itemLineColumns();
        r.build = [](Backend, const ReportParams& p) { return lines(kPurchases, p, false, false); };
        asDetail(r);
        list << r;
    }
    {
        const QVector<ReportColumn> columns
            = {Whole(QStringLiteral("yymm"), QStringLiteral("年月")), Quantity(QStringLiteral("sub_wpsl"), QStringLiteral("数量")),
               Amount(QStringLiteral("sub_wpje"), QStringLiteral("金额"))};
        // Both monthly reports share the three columns; only the sales one restricts to posted
        // lines.
        ReportDef r = def(QStringLiteral("销售月度金额"), QStringLiteral("Tfrm_xspb1"), QStringLiteral("销售月度金额"),
                          QStringLiteral("xshzb"), {ReportFilter::Period, ReportFilter::Unposted});
        r.columns = columns;
        r.build = [](Backend b, const ReportParams& p) { return monthly(b, kSales, p, true); };
        list << r;
        r = def(QStringLiteral("采购月度金额"), QStringLiteral("Tfrm_cgpb1"), QStringLiteral("采购月度金额"), QStringLiteral("cgrkhzb"),
                {ReportFilter::Period});
        r.columns = columns;
        r.build = [](Backend b, const ReportParams& p) { return monthly(b, kPurchases, p, false); };
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("收发存报表"), QStringLiteral("Tfrm_scfp"), QStringLiteral("收发存报表"),
                          QStringLiteral("ckqnjxcpb"), {ReportFilter::Period, ReportFilter::Warehouse, ReportFilter::Tree});
        r.columns = ItemColumns();
        r.columns += {Quantity(QStringLiteral("qcksl"), QStringLiteral("上期|数量")),
                      Amount(QStringLiteral("qckje"), QStringLiteral("上期|金额")),
                      Quantity(QStringLiteral("bqrksl"), QStringLiteral("本期入库|数量")),
                      Amount(QStringLiteral("bqrkje"), QStringLiteral("本期入库|金额")),
                      Quantity(QStringLiteral("bqcksl"), QStringLiteral("本期出库|数量")),
                      Amount(QStringLiteral("bqckje"), QStringLiteral("本期出库|金额")),
                      Quantity(QStringLiteral("qmwpsl"), QStringLiteral("期末|数量")),
                      Amount(QStringLiteral("qmwpje"), QStringLiteral("期末|金额")),
                      Hidden(QStringLiteral("sub_wpid")),
                      Hidden(QStringLiteral("wp_sjbm"), ColumnType::Text)};
        // receiptsIssuesBalance already has the build signature, so it is assigned without a
        // lambda.
        r.build = receiptsIssuesBalance;
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("销售发货汇总表"), QStringLiteral("Tfrm_xsfhhzb"), QStringLiteral("销售发货汇总表"), {},
                          {ReportFilter::Tree, ReportFilter::Period, ReportFilter::Maker, ReportFilter::Model});
        r.columns = {Text(QStringLiteral("wp_sfxj"), QStringLiteral("标志"), 40),
                     Text(QStringLiteral("wp_no"), QStringLiteral("物品编号")),
                     Text(QStringLiteral("wp_xh"), QStringLiteral("型号")),
                     Text(QStringLiteral("wp_gg"), QStringLiteral("规格")),
                     Text(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 140),
                     Text(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
                     Quantity(QStringLiteral("zsl"), QStringLiteral("数量")),
                     Amount(QStringLiteral("zje"), QStringLiteral("金额")),
                     Hidden(QStringLiteral("id")),
                     Hidden(QStringLiteral("wp_ccbm"), ColumnType::Text),
                     Hidden(QStringLiteral("wp_sjbm"), ColumnType::Text)};
        r.build = deliveryLevel;
        r.treeFlagField = QStringLiteral("wp_sfxj");
        r.treeCodeField = QStringLiteral("wp_ccbm");
        list << r;
        // r is modified, not rebuilt, so the second report keeps the level report's columns,
        // template and tree fields. Only name, filters and build change, and the Tree filter goes
        // because deliveryAll never reads parentCode.
        r.name = QStringLiteral("销售发货汇总表全部");
        r.filters = {ReportFilter::Period, ReportFilter::Maker, ReportFilter::Model};
        r.build = deliveryAll;
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("客户销售月汇总表"), QStringLiteral("Tfrm_xshzb"), QStringLiteral("销售汇总表"),
                          QStringLiteral("xsyhzb"), {ReportFilter::YearMonth, ReportFilter::PartyNumber, ReportFilter::PartyName});
        r.templateName = QStringLiteral("销售月报表.rmf");
        r.columns = {Text(QStringLiteral("dw_no"), QStringLiteral("单位编号")),
                     Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 160),
                     Whole(QStringLiteral("yymm"), QStringLiteral("年月")),
                     Amount(QStringLiteral("zjje"), QStringLiteral("销售金额")),
                     Amount(QStringLiteral("jsje"), QStringLiteral("退货金额")),
                     Amount(QStringLiteral("ye"), QStringLiteral("余额")),
                     Hidden(QStringLiteral("dwid"))};
        r.build = monthlySales;
        list << r;
        // The month detail takes Party in place of number and name, since monthlySalesLines
        // filters by partyId.
        r = def(QStringLiteral("客户销售月明细表"), QStringLiteral("Tfrm_xshzb"), QStringLiteral("月明细表"), QStringLiteral("xsyhzb"),
                {ReportFilter::YearMonth, ReportFilter::Party});
        r.templateName = QStringLiteral("销售日报表.rmf");
        r.columns = {Text(QStringLiteral("djbh"), QStringLiteral("单据编号"), 110),
                     Day(QStringLiteral("djrq"), QStringLiteral("登记日期")),
                     Amount(QStringLiteral("ye"), QStringLiteral("余额")),
                     Hidden(QStringLiteral("autoid")),
                     Hidden(QStringLiteral("id")),
                     Hidden(QStringLiteral("djlx"))};
        r.build = monthlySalesLines;
        // shapePrint reshapes the rows only for the printed form.
        r.shapePrint = printInPairs;
        r.settingsName = QStringLiteral("frm_xshzbmx"); // the month's lines: a grid of its own
        asDetail(r);
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("按销售员明细表"), QStringLiteral("Tfrm_xsryhzb"), QStringLiteral("销售明细表"), {},
                          {ReportFilter::Period, ReportFilter::Handler});
        r.columns
            = {Text(QStringLiteral("djbh"), QStringLiteral("单据编号"), 110),  Text(QStringLiteral("jsr"), QStringLiteral("经手人")),
               Text(QStringLiteral("lxmc"), QStringLiteral("类型")),           Day(QStringLiteral("sub_shrq"), QStringLiteral("审核日期")),
               Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 140), Day(QStringLiteral("djrq"), QStringLiteral("登记日期"))};
        r.columns += {Text(QStringLiteral("wp_no"), QStringLiteral("物品编号")),
                      Text(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 140),
                      Text(QStringLiteral("wp_xh"), QStringLiteral("型号")),
                      Text(QStringLiteral("wp_gg"), QStringLiteral("规格")),
                      Quantity(QStringLiteral("sub_wpsl"), QStringLiteral("数量")),
                      Text(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60),
                      Price(QStringLiteral("sub_wpdj"), QStringLiteral("单价")),
                      Amount(QStringLiteral("sub_wpje"), QStringLiteral("金额")),
                      Hidden(QStringLiteral("id")),
                      Hidden(QStringLiteral("djlx"))};
        r.build = salesByHandler;
        asDetail(r);
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("出入汇总表"), QStringLiteral("Tfrm_crhzb"), QStringLiteral("出入汇总表"),
                          QStringLiteral("ckcrhzb"), summary);
        r.columns = {Text(QStringLiteral("dw_no"), QStringLiteral("单位编号")),
                     Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 160),
                     Quantity(QStringLiteral("rk"), QStringLiteral("入库")),
                     Quantity(QStringLiteral("ck"), QStringLiteral("出库")),
                     Quantity(QStringLiteral("zsl"), QStringLiteral("总数量")),
                     Hidden(QStringLiteral("zje"), ColumnType::Amount),
                     Hidden(QStringLiteral("dwid"))};
        r.build = otherByParty;
        list << r;
        r = def(QStringLiteral("其他出入库明细账"), QStringLiteral("Tfrm_qthzb"), QStringLiteral("其他出入库明细账"),
                QStringLiteral("ckcrhzb"), {ReportFilter::Party, ReportFilter::Period});
        r.columns = ItemColumns();
        r.columns
            += {Quantity(QStringLiteral("cksl"), QStringLiteral("入库数量")), Quantity(QStringLiteral("rksl"), QStringLiteral("出库数量")),
                Quantity(QStringLiteral("zsl"), QStringLiteral("总数量")), Hidden(QStringLiteral("sub_wpid"))};
        r.build = otherOfParty;
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("报损、报溢单汇总表"), QStringLiteral("Tfrm_ckpyhzb"), QStringLiteral("报损、报溢"),
                          QStringLiteral("ckpspyhzb"), {ReportFilter::Period, ReportFilter::ItemText});
        r.columns = ItemColumns();
        // Retitles the second column of ItemColumns(), which assumes at least two columns in that
        // order.
        r.columns[1].title = QStringLiteral("商品名称");
        r.columns += {Quantity(QStringLiteral("bssl"), QStringLiteral("报损数量"), false),
                      Quantity(QStringLiteral("bysl"), QStringLiteral("报溢数量"), false), Hidden(QStringLiteral("sub_wpid"))};
        r.build = lossOverflow;
        list << r;
    }
    {
        ReportDef r = def(QStringLiteral("采购进货单客户汇总表"), QStringLiteral("Tfrm_cgrkgyshz"), QStringLiteral("采购进货单客户汇总表"),
                          QStringLiteral("cgjhdkhhzb"), {ReportFilter::Period});
        // The supplier name comes first, before the item columns.
        r.columns = {Text(QStringLiteral("dw_mc"), QStringLiteral("单位名称"), 160)};
        r.columns += ItemColumns();
        r.columns += {Quantity(QStringLiteral("rksl"), QStringLiteral("进货入库数量"), false),
                      Quantity(QStringLiteral("tksl"), QStringLiteral("进货退货数量"), false),
                      Quantity(QStringLiteral("jy"), QStringLiteral("实际进货数量"), false), Hidden(QStringLiteral("sub_dwid")),
                      Hidden(QStringLiteral("wpid"))};
        r.build = purchasesBySupplier;
        // Totals group on wpid, the key the query orders by first.
        r.totals = GroupTotals::by(QStringLiteral("wpid"))
                       .markedIn(QStringLiteral("dw_mc"))
                       .summing({QStringLiteral("rksl"), QStringLiteral("tksl"), QStringLiteral("jy")})
                       .copying({QStringLiteral("wp_no"), QStringLiteral("wp_mc"), QStringLiteral("wp_xh"), QStringLiteral("wp_gg"),
                                 QStringLiteral("wp_jldw")});
        list << r;
    }
    // Purchases pick suppliers; other receipts and issues take any party, typed.
    for (ReportDef& r : list)
        if (r.screen.startsWith(QLatin1String("Tfrm_cg")))
            r.partyKind = QStringLiteral("G");
        else if (r.screen == QLatin1String("Tfrm_crhzb") || r.screen == QLatin1String("Tfrm_qthzb"))
            r.partyKind.clear();
    return list;
}

} // namespace cs::reports
