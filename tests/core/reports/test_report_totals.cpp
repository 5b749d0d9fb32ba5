// On a randomly generated history, every named report runs, and the stock
// reports agree with the posting engine's own stock and value while the
// movement summaries agree with the lines as they were posted.
#include "../inventory/test_posting_fixture.h"

#include "core/frame/DocType.h"
#include "core/inventory/LineSums.h"
#include "core/inventory/StockAndCost.h"
#include "core/reports/Reports.h"
#include "support/CompanyCheck.h"

#include <QRandomGenerator>

using namespace cs::test;
using cs::DocType;

namespace {

// One generated line as recorded, with its document type, party, item, quantity, amount and
// whether it was posted or only saved. reference() recomputes the summaries from these records
// without going through the reports.
struct Posted {
    int type;
    int party;
    int item;
    double quantity, amount;
    bool posted;
};

} // namespace

class ReportTotalsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        // Negative stock and zero prices allowed: any order of random documents
        // posts, an issue of an item never received among them.
        SetOption(dm(), 5, true);
        SetOption(dm(), 6, true);
        // A group item G1 is saved first. Its tree code (wp_ccbm) is read back and becomes the
        // parent of three child items P0–P2, so items_ holds item_ and the three children, but not
        // the group.
        cs::ItemCard group;
        group.name = QStringLiteral("配件");
        group.number = QStringLiteral("G1");
        const int g = cs::SaveItem(dm(), group);
        const QString code = cs::Scalar(dm(), QStringLiteral("select wp_ccbm from jc_wpinfo where ID = ?"), {g}).toString();
        items_ = {item_};
        for (int i = 0; i < 3; ++i) {
            cs::ItemCard c;
            c.name = QStringLiteral("配件%1").arg(i);
            c.number = QStringLiteral("P%1").arg(i);
            c.parentCode = code;
            items_ << cs::SaveItem(dm(), c);
        }
        // The fixed seed gives the same 60 documents on every run. Types 11 and 21 appear three
        // times each among the twelve kinds, so each is drawn a quarter of the time.
        QRandomGenerator rnd(20240305);
        const int kinds[] = {11, 11, 11, 12, 13, 21, 21, 21, 22, 23, 61, 62};
        for (int d = 0; d < 60; ++d) {
            const int type = kinds[rnd.bounded(int(std::size(kinds)))];
            // Dates fall in the first 300 days of 2024, all inside wholeYear().
            const QDate date = QDate(2024, 1, 1).addDays(rnd.bounded(300));
            QVector<cs::DocumentLine> lines;
            const int n = 1 + rnd.bounded(3);
            for (int k = 0; k < n; ++k) {
                // Quantities run from 1.00 to 20.99 and the third argument from 1.00 to 50.99,
                // both in hundredths. Each line goes to store_ or shop_ and to batch B1 or B2.
                cs::DocumentLine l = line(items_[rnd.bounded(int(items_.size()))], 1 + rnd.bounded(2000) / 100.0,
                                          1 + rnd.bounded(5000) / 100.0, rnd.bounded(2) ? store_ : shop_);
                l.batch = rnd.bounded(2) ? QStringLiteral("B1") : QStringLiteral("B2");
                lines << l;
            }
            // About four documents in five are posted; the rest are only saved, which is what
            // includeUnposted and postedOnly tell apart.
            const bool posted = rnd.bounded(5) > 0;
            if (posted)
                post(type, date, lines);
            else
                save(type, date, lines);
            // Every line is recorded, saved or posted, with the amount the line carries after
            // being built.
            for (const cs::DocumentLine& l : lines)
                history_ << Posted{type, partyFor(type), l.itemId, l.quantity, l.amount, posted};
        }
    }

    // The engine keeps value scaled by 1e8, so a stored 250000000 reads as 2.5.
    double stockValue(int warehouse, int item) { return double(cs::ReadTotals(dm(), warehouse, item).value) / 1e8; }
    // With skipMarkerField given, rows whose marker reads TotalMarker() are left out, so group
    // totals are not added on top of their rows.
    static double sum(const cs::DataSet& rows, const QString& field, const QString& skipMarkerField = {})
    {
        double s = 0;
        for (int r = 0; r < rows.recordCount(); ++r)
            if (skipMarkerField.isEmpty() || rows.value(r, skipMarkerField).toString() != cs::TotalMarker())
                s += rows.value(r, field).toDouble();
        return s;
    }
    // Σ of the history's lines of the two kinds, the first positive.
    double reference(int forward, int back, bool postedOnly, bool amount)
    {
        // Example: a forward line of 5 and a back line of 2 give 3. Saved-only lines count only
        // when postedOnly is false.
        double s = 0;
        for (const Posted& p : history_)
            if ((p.type == forward || p.type == back) && (p.posted || !postedOnly))
                s += (amount ? p.amount : p.quantity) * (p.type == forward ? 1 : -1);
        return s;
    }
    // A range covering all generated dates. The month is set for reports that take a single month.
    cs::ReportParams wholeYear()
    {
        cs::ReportParams p;
        p.from = QDate(2024, 1, 1);
        p.to = QDate(2024, 12, 31);
        p.dueDate = p.to;
        p.year = 2024;
        p.month = 3;
        return p;
    }

    QVector<int> items_;
    QVector<Posted> history_;
};

// Checks only that each declared column exists among the result's fields, not its values.
TEST_P(ReportTotalsTest, EveryNamedReportRunsOnTheHistory)
{
    cs::ReportParams p = wholeYear();
    p.itemId = items_[1];
    p.partyId = customer_;
    p.dueDate = p.to;
    for (const cs::ReportDef& r : cs::AllReports()) {
        SCOPED_TRACE(r.name.toStdString());
        const cs::DataSet rows = cs::RunReport(dm(), r, p);
        for (const cs::ReportColumn& c : r.columns)
            EXPECT_GE(rows.fieldIndex(c.field), 0) << "column " << c.field.toStdString();
    }
}

TEST_P(ReportTotalsTest, StockReportsAgreeWithTheEngine)
{
    // The engine's figures are summed over items_, with warehouse 0 for the overall cases and
    // shop_ for the shop cases.
    double quantity = 0, value = 0, shopQuantity = 0;
    for (int i : items_) {
        quantity += cs::StockQuantity(dm(), 0, i);
        value += stockValue(0, i);
        shopQuantity += cs::StockQuantity(dm(), shop_, i);
    }
    struct Case {
        const char* report;
        int warehouse;
        bool batch;
        double quantity, value;
    };
    // NAN value cases compare only quantity; the check below skips the value when it is NaN.
    for (const Case& c : {Case{"库存状况", 0, false, quantity, value}, Case{"库存状况", 0, true, quantity, value},
                          Case{"库存状况", shop_, true, shopQuantity, NAN}, Case{"库存状况全部列表", 0, false, quantity, value},
                          Case{"库存状况全部列表", 0, true, quantity, value}, Case{"库存状况全部列表", shop_, false, shopQuantity, NAN}}) {
        SCOPED_TRACE(std::string(c.report) + " warehouse " + std::to_string(c.warehouse) + (c.batch ? " by batch" : ""));
        cs::ReportParams p;
        p.warehouseId = c.warehouse;
        p.batch = c.batch;
        const cs::DataSet rows = cs::RunReport(dm(), QString::fromUtf8(c.report), p);
        EXPECT_NEAR(sum(rows, QStringLiteral("zsl")), c.quantity, 1e-6);
        if (!std::isnan(c.value)) {
            EXPECT_NEAR(sum(rows, QStringLiteral("zje")), c.value, 1e-4);
        }
    }

    // A period from 2000 to 2100 takes in every document, so closing balances must equal the
    // engine's current stock.
    cs::ReportParams period;
    period.from = QDate(2000, 1, 1);
    period.to = QDate(2100, 1, 1);
    const cs::DataSet balance = cs::RunReport(dm(), QStringLiteral("收发存报表"), period);
    for (int i : items_) {
        SCOPED_TRACE(i);
        cs::ReportParams card = period;
        card.itemId = i;
        const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("库存明细账"), card);
        // An item with no card rows must have no stock.
        if (rows.recordCount() == 0) {
            EXPECT_EQ(cs::StockQuantity(dm(), 0, i), 0);
            continue;
        }
        // The card's last row carries the running balance: quantity ysl and value yye.
        const int last = rows.recordCount() - 1;
        EXPECT_NEAR(rows.value(last, QStringLiteral("ysl")).toDouble(), cs::StockQuantity(dm(), 0, i), 1e-6);
        EXPECT_NEAR(rows.value(last, QStringLiteral("yye")).toDouble(), stockValue(0, i), 1e-4);
        // The balance report must hold a row for the item, found by sub_wpid, with a closing
        // quantity matching the engine.
        const int r = balance.locate(QStringLiteral("sub_wpid"), i);
        ASSERT_GE(r, 0) << "an item with posted lines has a row";
        EXPECT_NEAR(balance.value(r, QStringLiteral("qmwpsl")).toDouble(), cs::StockQuantity(dm(), 0, i), 1e-6);
    }
    ExpectCompanyChecksClean(dm());
}

TEST_P(ReportTotalsTest, MovementSummariesAgreeWithThePostedLines)
{
    // Deliveries and receipts count positive, returns negative.
    struct Case {
        const char* report;
        bool unposted;
        int forward, back;
        bool postedOnly;
    };
    for (const Case& c :
         {Case{"销售汇总表", false, 21, 22, true}, Case{"销售汇总表", true, 21, 22, false}, Case{"销售商品汇总表", false, 21, 22, false},
          Case{"采购汇总表", false, 11, 12, false}, Case{"采购商品汇总表", false, 11, 12, false}}) {
        SCOPED_TRACE(std::string(c.report) + (c.unposted ? " with unposted" : ""));
        cs::ReportParams p = wholeYear();
        p.includeUnposted = c.unposted;
        const cs::DataSet rows = cs::RunReport(dm(), QString::fromUtf8(c.report), p);
        // The report's own marker field tells detail rows from total rows for the sums below.
        const QString marker = cs::FindReport(QString::fromUtf8(c.report)).totals.markerField;
        EXPECT_NEAR(sum(rows, QStringLiteral("sub_wpsl"), marker), reference(c.forward, c.back, c.postedOnly, false), 1e-6);
        EXPECT_NEAR(sum(rows, QStringLiteral("sub_wpje"), marker), reference(c.forward, c.back, c.postedOnly, true), 1e-4);
        // The total rows add up to the same.
        double totals = 0;
        // Summing only the total rows must give the same quantity as summing only the detail rows,
        // since each total row stands for its group.
        for (int r = 0; r < rows.recordCount(); ++r)
            if (rows.value(r, marker).toString() == cs::TotalMarker())
                totals += rows.value(r, QStringLiteral("sub_wpsl")).toDouble();
        EXPECT_NEAR(totals, sum(rows, QStringLiteral("sub_wpsl"), marker), 1e-6);
    }
}

CS_ON_EVERY_BACKEND(ReportTotalsTest);
