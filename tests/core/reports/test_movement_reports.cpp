// The movement reports: signs of sales and purchases with returns, total
// rows, the posted filter, typed filter text, and the line details.
#include "../inventory/test_posting_fixture.h"

#include "core/frame/DocType.h"
#include "core/reports/Reports.h"

using namespace cs::test;
using cs::DocType;

class MovementReportsTest : public PostingTest {
protected:
    // The whole of March 2024; the fixture day, the 5th, falls inside it, and documents dated a
    // month later fall outside.
    cs::ReportParams period()
    {
        cs::ReportParams p;
        p.from = QDate(2024, 3, 1);
        p.to = QDate(2024, 3, 31);
        return p;
    }
    // Rows as "marker-or-name:quantity:amount" for compact comparison.
    static QStringList summary(const cs::DataSet& rows, const QString& name)
    {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << QStringLiteral("%1:%2:%3")
                       .arg(rows.value(r, name).toString())
                       .arg(rows.value(r, QStringLiteral("sub_wpsl")).toDouble())
                       .arg(rows.value(r, QStringLiteral("sub_wpje")).toDouble());
        return out;
    }
    const QDate day{2024, 3, 5};
};

TEST_P(MovementReportsTest, SalesCountReturnsNegativeAndEachPartyEndsWithItsTotalRow)
{
    // A second item and a party that only returns goods, so the report has to show a group with
    // nothing but a negative line.
    const int other = NewItem(dm(), QStringLiteral("垫片"), QStringLiteral("A02"));
    const int onlyReturns = NewParty(dm(), QStringLiteral("退货客户"), QStringLiteral("K"));
    post(11, day.addDays(-1), {PlainLine(item_, 100, 1), PlainLine(other, 100, 1)});
    // With the type 22 return of 4 below, 螺丝 nets 10 − 4 = 6 at price 3, the 6:18 expected.
    post(21, day, {PlainLine(item_, 10, 3), PlainLine(other, 2, 5)});
    post(22, day, {PlainLine(item_, 4, 3)});
    cs::DocumentHeader h = header(22, day);
    h.partyId = onlyReturns;
    cs::SaveAndPostDocument(dm(), h, {PlainLine(other, 1, 5)});
    // Neither the saved delivery nor the April one counts by default; the April one falls after
    // the period end.
    save(21, day, {PlainLine(item_, 50, 3)});             // not posted
    post(21, day.addMonths(1), {PlainLine(item_, 7, 3)}); // after the period

    cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("销售汇总表"), period());
    // Each party's rows end with its own 合计 row: 客户乙 8:28 from 6:18 plus 2:10, then the
    // return-only party's single −1:−5 line and its total, since returns are negated.
    EXPECT_EQ(summary(rows, QStringLiteral("wp_mc")),
              (QStringList{QStringLiteral("螺丝:6:18"), QStringLiteral("垫片:2:10"), QStringLiteral("合计:8:28"),
                           QStringLiteral("垫片:-1:-5"), QStringLiteral("合计:-1:-5")}));
    // Row 2 is 客户乙's total row; its wp_xh column holds the party name rather than a model.
    EXPECT_EQ(rows.value(2, QStringLiteral("wp_xh")).toString(), QStringLiteral("客户乙")) << "the total row names its party";

    cs::ReportParams p = period();
    p.includeUnposted = true;
    rows = cs::RunReport(dm(), QStringLiteral("销售汇总表"), p);
    // With unposted documents included, the saved 50 joins 10 − 4, giving 56 for 螺丝.
    EXPECT_EQ(rows.value(0, QStringLiteral("sub_wpsl")).toDouble(), 56) << "ticked, the saved delivery counts";

    // By item: the total row carries the item's name in the phone column.
    rows = cs::RunReport(dm(), QStringLiteral("销售商品汇总表"), period());
    // Grouped by item this report counts the saved delivery without being asked: 螺丝 is 10 − 4 + 50
    // = 56 at 3 = 168; 垫片 is 2:10 for 客户乙 and −1:−5 for the return-only party, netting 1:5.
    EXPECT_EQ(summary(rows, QStringLiteral("dw_mc")),
              (QStringList{QStringLiteral("客户乙:56:168"), QStringLiteral("合计:56:168"), QStringLiteral("客户乙:2:10"),
                           QStringLiteral("退货客户:-1:-5"), QStringLiteral("合计:1:5")}));
    EXPECT_EQ(rows.value(1, QStringLiteral("dw_lxdh")).toString(), QStringLiteral("螺丝"));
}

TEST_P(MovementReportsTest, PurchasesCountReceiptsPositiveAndPostedOnlyWhereTheReportSays)
{
    // Type 12 is subtracted: 10 − 3 + the saved 5 = 12 at price 2 gives 12:24, so this summary
    // counts the unposted receipt too.
    post(11, day, {PlainLine(item_, 10, 2)});
    post(12, day, {PlainLine(item_, 3, 2)});
    save(11, day, {PlainLine(item_, 5, 2)});

    EXPECT_EQ(summary(cs::RunReport(dm(), QStringLiteral("采购汇总表"), period()), QStringLiteral("wp_mc")),
              (QStringList{QStringLiteral("螺丝:12:24"), QStringLiteral("合计:12:24")}))
        << "purchase summaries always count unposted documents";

    // Per supplier and item by posting date: posted only.
    cs::ReportParams p = period();
    // The latest posting date in dbjlsub, used as both ends of the range, so only lines posted on
    // that day are in; the saved receipt has none and stays out.
    p.to = cs::Scalar(dm(), QStringLiteral("select max(sub_shrq) from dbjlsub")).toDate();
    p.from = p.to;
    const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("采购进货单客户汇总表"), p);
    // One supplier row and one total row; jy is received less returned, 10 − 3 = 7, on both.
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("dw_mc")).toString(), QStringLiteral("供应商甲"));
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("rksl")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("tksl")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("jy")).toDouble(), 7);
    EXPECT_EQ(rows.value(1, QStringLiteral("dw_mc")).toString(), QStringLiteral("合计"));
    EXPECT_EQ(rows.value(1, QStringLiteral("wp_no")).toString(), QStringLiteral("A01"));
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("jy")).toDouble(), 7);
}

TEST_P(MovementReportsTest, TypedFilterTextIsMatchedLiterallyQuotesIncluded)
{
    // Party names with an apostrophe and a percent sign, each given one delivery of 1 at 2
    // alongside the fixture customer.
    const int quoted = NewParty(dm(), QStringLiteral("O'Brien's 五金"), QStringLiteral("K"));
    const int percent = NewParty(dm(), QStringLiteral("百分之100%"), QStringLiteral("K"));
    post(11, day.addDays(-1), {PlainLine(item_, 100, 1)});
    for (int who : {quoted, percent, customer_}) {
        cs::DocumentHeader h = header(21, day);
        h.partyId = who;
        cs::SaveAndPostDocument(dm(), h, {PlainLine(item_, 1, 2)});
    }
    struct Case {
        QString text;
        QString party;
    };
    // Each filter text must find exactly one party, so the quote and the percent sign are matched
    // as characters in the name.
    for (const Case& c :
         {Case{QStringLiteral("'Brien's"), QStringLiteral("O'Brien's 五金")}, Case{QStringLiteral("0%"), QStringLiteral("百分之100%")}}) {
        cs::ReportParams p = period();
        p.partyName = c.text;
        const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("销售汇总表"), p);
        // Two rows: the party's single item line and its total row, whose wp_xh holds the party
        // name.
        ASSERT_EQ(rows.recordCount(), 2) << c.text.toStdString();
        EXPECT_EQ(rows.value(1, QStringLiteral("wp_xh")).toString(), c.party);
    }
    cs::ReportParams p;
    p.year = 2024;
    p.month = 3;
    // Part of the name is enough for the monthly report too; its one row is March, read as yymm
    // 202403.
    p.partyName = QStringLiteral("O'B");
    const cs::DataSet monthly = cs::RunReport(dm(), QStringLiteral("客户销售月汇总表"), p);
    ASSERT_EQ(monthly.recordCount(), 1);
    EXPECT_EQ(monthly.value(0, QStringLiteral("yymm")).toInt(), 202403);
}

TEST_P(MovementReportsTest, DetailsListLinesAsStoredWithTheirDocuments)
{
    post(11, day.addDays(-1), {PlainLine(item_, 100, 1)});
    // The details list only posted lines, in this order: the delivery on the 5th, then the return
    // on the 6th; the saved delivery is left out.
    const int delivery = post(21, day, {PlainLine(item_, 10, 3)});
    const int ret = post(22, day.addDays(1), {PlainLine(item_, 4, 3)});
    save(21, day, {PlainLine(item_, 1, 3)});

    cs::ReportParams p = period();
    p.partyId = customer_;
    cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("销售明细表"), p);
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("id")).toInt(), delivery);
    EXPECT_EQ(rows.value(1, QStringLiteral("id")).toInt(), ret);
    EXPECT_EQ(rows.value(1, QStringLiteral("djlx")).toInt(), cs::code(DocType::SalesReturn));
    // The return keeps its stored positive 4 here, unlike the summaries where it counts as −4.
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("sub_wpsl")).toDouble(), 4) << "returns are not negated in details";

    p.itemId = item_;
    rows = cs::RunReport(dm(), QStringLiteral("销售商品明细表"), p);
    // Per item the saved line of 1 joins the two posted ones, giving 3 rows.
    EXPECT_EQ(rows.recordCount(), 3) << "the item detail counts unposted lines";

    // By handler: posted lines only (they alone have a posting date), signed.
    cs::ReportParams byHandler;
    // A range wide enough for every document, so the row count depends only on which lines the
    // report takes.
    byHandler.from = QDate(2000, 1, 1);
    byHandler.to = QDate(2100, 1, 1);
    rows = cs::RunReport(dm(), QStringLiteral("按销售员明细表"), byHandler);
    ASSERT_EQ(rows.recordCount(), 2);
    // The second row is the return, signed −4 in this report.
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("sub_wpsl")).toDouble(), -4);
}

TEST_P(MovementReportsTest, ReceiptsIssuesBalanceAddsUpPerItem)
{
    // Stock before the period: 8 at 2, received ten days before the 5th.
    post(11, day.addDays(-10), {PlainLine(item_, 8, 2)});
    post(11, day, {PlainLine(item_, 5, 2)});
    post(21, day, {PlainLine(item_, 6, 3)});
    // The April delivery falls after the period and must not touch March's closing figures.
    post(21, day.addMonths(1), {PlainLine(item_, 1, 3)});
    const int idle = NewItem(dm(), QStringLiteral("闲置"), QStringLiteral("Z9"));
    // The idle item has only a saved receipt, which is why the report gives it no row.
    save(11, day, {PlainLine(idle, 5, 1)});

    const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("收发存报表"), period());
    ASSERT_EQ(rows.recordCount(), 1) << "an item without posted lines has no row";
    const auto v = [&](const char* f) { return rows.value(0, QString::fromLatin1(f)).toDouble(); };
    EXPECT_DOUBLE_EQ(v("qcksl"), 8);
    EXPECT_DOUBLE_EQ(v("bqrksl"), 5);
    EXPECT_DOUBLE_EQ(v("bqcksl"), 6);
    // Closing quantity is opening plus receipts less issues: 8 + 5 − 6 = 7.
    EXPECT_DOUBLE_EQ(v("qmwpsl"), 7);
    EXPECT_DOUBLE_EQ(v("qcksl") + v("bqrksl") - v("bqcksl"), v("qmwpsl"));
    // Amounts follow the same path: 8×2 + 5×2 − 6×3 = 8.
    EXPECT_DOUBLE_EQ(v("qmwpje"), 16 + 10 - 18);
}

TEST_P(MovementReportsTest, OtherMovementsLossesAndOverflowsPerPartyAndItem)
{
    // Type 13 posted brings in 9; the saved type 23 document still counts 2 out, giving 9 − 2 = 7
    // in zsl.
    post(13, day, {PlainLine(item_, 9, 1)});
    save(23, day, {PlainLine(item_, 2, 1)});
    // Type 61 gives the loss of 1 and type 62 the overflow of 3 read back in bssl and bysl.
    post(61, day, {PlainLine(item_, 1, 1)});
    post(62, day, {PlainLine(item_, 3, 1)});

    cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("出入汇总表"), period());
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("rk")).toDouble(), 9);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("ck")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("zsl")).toDouble(), 7);

    rows = cs::RunReport(dm(), QStringLiteral("报损、报溢单汇总表"), period());
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("bssl")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("bysl")).toDouble(), 3);
}

CS_ON_EVERY_BACKEND(MovementReportsTest);
