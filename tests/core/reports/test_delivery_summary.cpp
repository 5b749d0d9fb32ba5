// The sales delivery summary by category level: what a level sums, and the
// filters that keep rows (model text, "只显示有销售数量", maker), on a level
// and over the whole tree ("全部范围", "全部"); and the monthly customer
// summary's party number filter.
#include "../inventory/test_posting_fixture.h"

#include "core/reports/Reports.h"

using namespace cs::test;

class DeliverySummaryTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        // 五金 › 螺栓 (M8), 垫片 (W2, never sold); the fixture's 螺丝 at the top.
        hardware_ = itemCard(QStringLiteral("五金"), QStringLiteral("G1"), QStringLiteral("00000"), {});
        // The category's stored code is read back and given as the parent code of the two
        // children, so 螺栓 and 垫片 sit under 五金, while 五金 itself hangs from "00000", the code the
        // first case uses as the top.
        const QString code = cs::Scalar(dm(), QStringLiteral("select wp_ccbm from jc_wpinfo where ID = ?"), {hardware_}).toString();
        bolt_ = itemCard(QStringLiteral("螺栓"), QStringLiteral("B01"), code, QStringLiteral("M8"));
        itemCard(QStringLiteral("垫片"), QStringLiteral("W01"), code, QStringLiteral("W2"));
        // Type 11, a day before the sales, brings in 100 of each item; the sales below come from
        // that stock.
        post(11, day.addDays(-1), {PlainLine(bolt_, 100, 1), PlainLine(item_, 100, 1)});
        // Bolt over the whole day: 10 + 1 + 20 delivered, less 4 returned by the type 22 document,
        // gives the 27 the cases expect; 张三 alone gives 10 − 4 = 6, since 李四's document and the
        // saved one carry no maker.
        sell(21, QStringLiteral("张三"), {PlainLine(bolt_, 10, 3), PlainLine(item_, 2, 5)});
        sell(22, QStringLiteral("张三"), {PlainLine(bolt_, 4, 3)});
        sell(21, QStringLiteral("李四"), {PlainLine(bolt_, 1, 3)});
        // The saved delivery also has no maker, so the maker case leaves out its 20 as well as
        // 李四's 1.
        save(21, day, {PlainLine(bolt_, 20, 3)}); // saved, not posted: counts too
    }
    // Saves a card under `parent` with the given model text and returns the new item's ID from
    // SaveItem.
    int itemCard(const QString& name, const QString& number, const QString& parent, const QString& model)
    {
        cs::ItemCard c;
        c.name = name;
        c.number = number;
        c.parentCode = parent;
        c.model = model;
        return cs::SaveItem(dm(), c);
    }
    // Same header as the fixture's documents on `day`, but with a maker set, so the maker filter
    // has documents to tell apart.
    void sell(int type, const QString& maker, const QVector<cs::DocumentLine>& lines)
    {
        cs::DocumentHeader h = header(type, day);
        h.maker = maker;
        cs::SaveAndPostDocument(dm(), h, lines);
    }
    // "number:quantity" per row of this test's items (the company may hold
    // others), quantity empty where nothing was sold.
    QStringList rowsOf(const QString& report, const cs::ReportParams& p)
    {
        // Rows are kept in report order, so each case also checks the order rows come in; rows of
        // items not made here are dropped, leaving the lists stable whatever else the company
        // holds.
        const cs::DataSet rows = cs::RunReport(dm(), report, p);
        const QStringList ours{QStringLiteral("A01"), QStringLiteral("G1"), QStringLiteral("B01"), QStringLiteral("W01")};
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r) {
            if (!ours.contains(rows.value(r, QStringLiteral("wp_no")).toString()))
                continue;
            // A null zsl becomes an empty text after the colon, e.g. "W01:" for the washer that
            // was never sold, which tells it apart from a sold quantity of 0.
            const QVariant q = rows.value(r, QStringLiteral("zsl"));
            out << rows.value(r, QStringLiteral("wp_no")).toString() + QLatin1Char(':')
                    + (q.isNull() ? QString() : QString::number(q.toDouble()));
        }
        return out;
    }
    const QDate day{2024, 3, 5};
    int hardware_ = 0, bolt_ = 0;
};

TEST_P(DeliverySummaryTest, LevelsAndTheWholeTreeKeepTheRowsTheFiltersAsk)
{
    // The level report is given the category's stored code, so this case lists the children of 五金
    // rather than the top level.
    const QString hardwareCode = cs::Scalar(dm(), QStringLiteral("select wp_ccbm from jc_wpinfo where ID = ?"), {hardware_}).toString();
    struct Case {
        const char* what;
        QString report, parent, model, maker;
        bool soldOnly;
        QStringList expected;
    };
    const QString level = QStringLiteral("销售发货汇总表"), whole = QStringLiteral("销售发货汇总表全部");
    const QString top = QStringLiteral("00000");
    // Every case runs over the single day; the last one passes "M%" as model text and expects no
    // rows, because the bolt's model "M8" does not contain that text literally.
    const Case cases[] = {
        {"top level: a category sums everything under it, deliveries less returns, saved ones too",
         level,
         top,
         {},
         {},
         false,
         {QStringLiteral("A01:2"), QStringLiteral("G1:27")}},
        {"a level lists its items, sold or not", level, hardwareCode, {}, {}, false, {QStringLiteral("B01:27"), QStringLiteral("W01:")}},
        {"只显示有销售数量 leaves out what was not sold", level, hardwareCode, {}, {}, true, {QStringLiteral("B01:27")}},
        {"the model text replaces it", level, hardwareCode, QStringLiteral("W2"), {}, true, {QStringLiteral("W01:")}},
        {"one maker's documents",
         level,
         hardwareCode,
         {},
         QStringLiteral("张三"),
         false,
         {QStringLiteral("B01:6"), QStringLiteral("W01:")}},
        {"全部范围: every row of the tree, a category selling nothing of its own",
         whole,
         {},
         {},
         {},
         false,
         {QStringLiteral("A01:2"), QStringLiteral("G1:"), QStringLiteral("B01:27"), QStringLiteral("W01:")}},
        {"全部: every item sold", whole, {}, {}, {}, true, {QStringLiteral("A01:2"), QStringLiteral("B01:27")}},
        {"a model matched literally", whole, {}, QStringLiteral("M%"), {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cs::ReportParams p;
        p.from = day;
        p.to = day;
        // The whole-tree cases leave the parent code empty and so never set it, leaving
        // ReportParams' own default in place.
        if (!c.parent.isEmpty())
            p.parentCode = c.parent;
        p.model = c.model;
        p.maker = c.maker;
        p.soldOnly = c.soldOnly;
        // Comparing whole lists checks which rows appear, their quantities and their order all at
        // once; SCOPED_TRACE names the failing case.
        EXPECT_EQ(rowsOf(c.report, p), c.expected);
    }
}

TEST_P(DeliverySummaryTest, MonthlySummaryFiltersByPartyNumber)
{
    // The filter takes the customer's number (dw_no), read from the party table rather than
    // written out here.
    const QString number = cs::Scalar(dm(), QStringLiteral("select dw_no from jc_dwinfo where ID = ?"), {customer_}).toString();
    cs::ReportParams p;
    p.year = 2024;
    p.month = 3;
    p.partyNumber = number;
    cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("客户销售月汇总表"), p);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("dw_no")).toString(), number);
    // The amounts of the posted documents: 10×3 + 2×5 delivered by 张三, less the 4×3 return, plus
    // 李四's 1×3; the saved delivery's 20×3 is not in the month's balance.
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("ye")).toDouble(), 30 + 10 - 12 + 3);
    // One extra character makes the number match nothing, so the filter compares the whole number
    // and not a prefix.
    p.partyNumber = number + QStringLiteral("x");
    EXPECT_EQ(cs::RunReport(dm(), QStringLiteral("客户销售月汇总表"), p).recordCount(), 0);
}

CS_ON_EVERY_BACKEND(DeliverySummaryTest);
