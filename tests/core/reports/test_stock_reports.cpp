// Stock status through the item tree, the stock card's order and running
// balance, the other receipt summary and the shortage list.
#include "../inventory/test_posting_fixture.h"

#include "core/frame/DocType.h"
#include "core/inventory/StockAndCost.h"
#include "core/reports/Reports.h"
#include "core/reports/StockLimits.h"

using namespace cs::test;
using cs::DocType;

class StockReportsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // When the base SetUp has skipped this test, the item tree is not built, since creating it
        // needs a working database.
        if (IsSkipped())
            return;
        // 五金 › 紧固件 › 螺栓; the fixture's 螺丝 stays at the top level.
        hardware_ = NewItem(dm(), QStringLiteral("五金"), QStringLiteral("五金"));
        // Each child is linked through its parent's code, read back with ItemCode. The parent must
        // already exist, so hardware, fasteners and bolt have to be created in that order.
        fasteners_ = NewItem(dm(), QStringLiteral("紧固件"), QStringLiteral("紧固件"), {.parentCode = ItemCode(dm(), hardware_)});
        bolt_ = NewItem(dm(), QStringLiteral("螺栓"), QStringLiteral("B01"), {.parentCode = ItemCode(dm(), fasteners_)});
    }
    // The row of `item` in a report's rows, -1 when it is missing.
    static int rowOf(const cs::DataSet& rows, int item)
    {
        // Linear scan of the "id" column that returns the first matching row. Callers use the
        // result directly as a row index, and some guard it with ASSERT_GE first.
        for (int r = 0; r < rows.recordCount(); ++r)
            if (rows.value(r, QStringLiteral("id")).toInt() == item)
                return r;
        return -1;
    }
    // Params that ask for the children of one tree node. These tests use "00000" for the top level
    // and an item's own code for the level under it.
    cs::ReportParams level(const QString& parent)
    {
        cs::ReportParams p;
        p.parentCode = parent;
        return p;
    }
    // A plain line tagged with a batch, so that a report run with batch splitting can tell the
    // stock apart.
    cs::DocumentLine batchLine(int item, double qty, double price, const QString& batch)
    {
        cs::DocumentLine l = PlainLine(item, qty, price);
        l.batch = batch;
        return l;
    }

    // Ids of the three tree rows. They stay zero until SetUp creates them.
    int hardware_ = 0, fasteners_ = 0, bolt_ = 0;
};

// Two receipts (type 11), 10 at 2 and 5 at 4, and an issue (type 21) of 3 leave 12 in stock. The
// saved but unposted receipt of 100 must not count. item_ sits outside the tree, so its 7 must not
// reach the hardware row.
TEST_P(StockReportsTest, AnItemsStockShowsOnItsRowAndEveryCategoryAboveItUnpostedNever)
{
    const QDate day(2024, 3, 5);
    post(11, day, {PlainLine(bolt_, 10, 2)});
    post(11, day.addDays(1), {PlainLine(bolt_, 5, 4)});
    post(21, day.addDays(2), {PlainLine(bolt_, 3, 9)});
    save(11, day.addDays(3), {PlainLine(bolt_, 100, 1)}); // not posted
    post(11, day, {PlainLine(item_, 7, 1)});

    // Value at cost: 10×2 + 5×4 − 3 × (40/15).
    const double value = 40 - 3 * cs::MovingAverageCost(dm(), 0, bolt_, std::nullopt);
    struct Level {
        QString parent;
        int node;
    };
    // At every level the bolt's totals show on that level's node: the top level shows them on 五金,
    // 五金's code on 紧固件, and 紧固件's code on the bolt itself.
    for (const Level& l : {Level{QStringLiteral("00000"), hardware_}, Level{ItemCode(dm(), hardware_), fasteners_},
                           Level{ItemCode(dm(), fasteners_), bolt_}}) {
        SCOPED_TRACE(l.parent.toStdString());
        const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("库存状况"), level(l.parent));
        const int r = rowOf(rows, l.node);
        ASSERT_GE(r, 0);
        EXPECT_DOUBLE_EQ(rows.value(r, QStringLiteral("zsl")).toDouble(), 12);
        EXPECT_NEAR(rows.value(r, QStringLiteral("zje")).toDouble(), value, 1e-4);
    }
    const cs::DataSet top = cs::RunReport(dm(), QStringLiteral("库存状况"), level(QStringLiteral("00000")));
    // wp_sfxj marks a category row with "*". At the top level item_ keeps its own 7, apart from
    // the hardware total.
    EXPECT_EQ(top.value(rowOf(top, hardware_), QStringLiteral("wp_sfxj")).toString(), QStringLiteral("*"));
    EXPECT_DOUBLE_EQ(top.value(rowOf(top, item_), QStringLiteral("zsl")).toDouble(), 7);

    // The full list is flat. The hardware category gets no row, while the bolt still carries its
    // 12.
    const cs::DataSet all = cs::RunReport(dm(), QStringLiteral("库存状况全部列表"), {});
    EXPECT_LT(rowOf(all, hardware_), 0) << "categories are not listed";
    EXPECT_DOUBLE_EQ(all.value(rowOf(all, bolt_), QStringLiteral("zsl")).toDouble(), 12);
}

// The store receives batches P1 (4) and P2 (6), and the shop receives 5 without a batch. Filtering
// by the store therefore gives 10, not 15.
TEST_P(StockReportsTest, WarehouseAndBatchChoicesSplitTheStock)
{
    const QDate day(2024, 3, 5);
    post(11, day, {batchLine(bolt_, 4, 1, QStringLiteral("P1")), batchLine(bolt_, 6, 1, QStringLiteral("P2"))});
    post(11, day, {PlainLine(bolt_, 5, 1)}, shop_);

    cs::ReportParams p = level(ItemCode(dm(), fasteners_));
    p.warehouseId = store_;
    cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("库存状况"), p);
    EXPECT_DOUBLE_EQ(rows.value(rowOf(rows, bolt_), QStringLiteral("zsl")).toDouble(), 10);

    // With batch on, the store's bolt stock splits into one row per batch: P1 with 4, then P2 with
    // 6. The warehouse filter is still set, so the shop's 5 stays out.
    p.batch = true;
    rows = cs::RunReport(dm(), QStringLiteral("库存状况"), p);
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("sub_ph")).toString(), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("zsl")).toDouble(), 4);
    EXPECT_EQ(rows.value(1, QStringLiteral("sub_ph")).toString(), QStringLiteral("P2"));
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("zsl")).toDouble(), 6);
}

// Before the period there is a receipt of 2 at 5. On the day, the issue of 4 at 8 is posted before
// the receipt of 10 at 5, yet the card lists the receipt first. The balance runs 2 + 10 = 12, then
// 12 − 4 = 8, and the value 60 is 12 × 5.
TEST_P(StockReportsTest, StockCardPutsTheDaysReceiptsFirstAndKeepsTheBalanceBeforeThePeriod)
{
    const QDate day(2024, 3, 5);
    post(11, day.addDays(-10), {PlainLine(bolt_, 2, 5)});
    SetOption(dm(), 5, true); // negative stock allowed, so the issue can be saved before the receipt
    post(21, day, {PlainLine(bolt_, 4, 8)});
    post(11, day, {PlainLine(bolt_, 10, 5)});
    save(11, day, {PlainLine(bolt_, 50, 5)}); // not posted: never on the card
    // Counts the lines whose sub_xh is nonzero before the report runs. The same count taken
    // afterwards shows that running the card leaves that column untouched.
    const QString before = cs::Scalar(dm(), QStringLiteral("select count(*) from dbjlsub where sub_xh <> 0")).toString();

    cs::ReportParams p;
    p.itemId = bolt_;
    p.from = day;
    p.to = day.addDays(5);
    const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("库存明细账"), p);
    // Only the two posted documents inside from..to get rows. The earlier receipt feeds the
    // opening balance instead of a row of its own.
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("lxmc")).toString(), QStringLiteral("入库单"));
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("rksl")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("ysl")).toDouble(), 12) << "the balance before the period counts";
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("yye")).toDouble(), 60);
    EXPECT_EQ(rows.value(1, QStringLiteral("lxmc")).toString(), QStringLiteral("销售单"));
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("cksl")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("ysl")).toDouble(), 8);
    // Next to the display name in lxmc, the card carries the numeric document type in djlx.
    EXPECT_EQ(rows.value(1, QStringLiteral("djlx")).toInt(), cs::code(DocType::SalesDelivery));
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from dbjlsub where sub_xh <> 0")).toString(), before)
        << "reading the card writes nothing";
}

// Other receipts are type 13. Within 4–5 March both the posted 3 and the saved 4 count, so 7 at
// price 2 gives 14. The receipt a month later and the ordinary type 11 receipt are left out. At
// the top level the totals roll up to the hardware row.
TEST_P(StockReportsTest, OtherReceiptSummaryCountsUnpostedReceiptsOfThePeriod)
{
    const QDate day(2024, 3, 5);
    post(13, day, {PlainLine(bolt_, 3, 2)});
    save(13, day, {PlainLine(bolt_, 4, 2)});
    post(13, day.addMonths(1), {PlainLine(bolt_, 50, 2)}); // after the period
    post(11, day, {PlainLine(bolt_, 9, 2)});               // not an other receipt

    cs::ReportParams p = level(QStringLiteral("00000"));
    p.from = day.addDays(-1);
    p.to = day;
    const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("其他入库汇总表"), p);
    const int r = rowOf(rows, hardware_);
    ASSERT_GE(r, 0);
    EXPECT_DOUBLE_EQ(rows.value(r, QStringLiteral("hzsl")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(rows.value(r, QStringLiteral("wpje")).toDouble(), 14);
}

// The posted and the saved other receipts on the day give the bolt 3 + 4 = 7, and item_ gets 1.
// The idle item sits under the fasteners but has only an ordinary receipt, so no text can bring it
// in.
TEST_P(StockReportsTest, OtherReceiptFlatListHoldsTheItemsReceivedThatMatchTheText)
{
    const QDate day(2024, 3, 5);
    post(13, day, {PlainLine(bolt_, 3, 2), PlainLine(item_, 1, 2)});
    save(13, day, {PlainLine(bolt_, 4, 2)});
    const int idle = NewItem(dm(), QStringLiteral("闲置"), QStringLiteral("Z1"), {.parentCode = ItemCode(dm(), fasteners_)});
    post(11, day, {PlainLine(idle, 9, 2)});

    cs::ReportParams p;
    p.from = day;
    p.to = day;
    struct Case {
        QString text;
        QStringList numbers;
    };
    // Empty text lists every item received, with A01 before B01. The text can match part of a
    // number ("B0") or a name (螺栓). "闲置" matches an item that has no other receipt, so the list
    // comes back empty.
    for (const Case& c : {Case{{}, {QStringLiteral("A01"), QStringLiteral("B01")}}, Case{QStringLiteral("B0"), {QStringLiteral("B01")}},
                          Case{QStringLiteral("螺栓"), {QStringLiteral("B01")}}, Case{QStringLiteral("闲置"), {}}}) {
        p.itemText = c.text;
        const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("其他入库汇总表展开"), p);
        QStringList numbers;
        for (int r = 0; r < rows.recordCount(); ++r)
            numbers << rows.value(r, QStringLiteral("wp_no")).toString();
        EXPECT_EQ(numbers, c.numbers) << c.text.toStdString();
        // The bolt's total is checked only when the bolt is in the result, which lets the empty
        // case pass through the same loop.
        if (numbers.contains(QStringLiteral("B01"))) {
            EXPECT_DOUBLE_EQ(rows.value(numbers.indexOf(QStringLiteral("B01")), QStringLiteral("hzsl")).toDouble(), 7);
        }
    }
}

// Both items get a safety stock of 5. The bolt holds 2 and is short, while item_ holds 9 and is
// not. qlsl is stock minus safety stock: 2 − 5 = −3.
TEST_P(StockReportsTest, ShortageListHoldsItemsBelowTheirSafetyStock)
{
    cs::SetItemsSafetyStock(dm(), {bolt_, item_}, 5);
    post(11, QDate(2024, 3, 5), {PlainLine(bolt_, 2, 1), PlainLine(item_, 9, 1)});
    const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("缺料表"), {});
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("wp_no")).toString(), QStringLiteral("B01"));
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("kcsl")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("qlsl")).toDouble(), -3);
}

// Each bad input is refused with a message that names the field: a start date after the end date,
// no item on the card, a category code that is not five digits, and an unknown report name.
TEST_P(StockReportsTest, BadFiltersAreRefusedNamingTheField)
{
    cs::ReportParams p;
    p.itemId = bolt_;
    p.from = QDate(2024, 3, 5);
    p.to = QDate(2024, 3, 1);
    EXPECT_EQ(ErrorOf([&] { cs::RunReport(dm(), QStringLiteral("库存明细账"), p); }), QStringLiteral("错误:开始日期不能晚于结束日期"));
    // Makes the dates valid again, so that the item check is the one that fails.
    p.to = p.from;
    p.itemId = 0;
    EXPECT_EQ(ErrorOf([&] { cs::RunReport(dm(), QStringLiteral("库存明细账"), p); }), QStringLiteral("错误:请选择物品"));
    EXPECT_EQ(ErrorOf([&] { cs::RunReport(dm(), QStringLiteral("库存状况"), level(QStringLiteral("0001'"))); }),
              QStringLiteral("错误:分类编码“0001'”不是 5 位一级的数字编码"));
    EXPECT_EQ(ErrorOf([&] { cs::RunReport(dm(), QStringLiteral("无此报表"), {}); }), QStringLiteral("错误:没有名为“无此报表”的报表"));
}

// SaveStockLimit takes item, warehouse, lower and upper. A lower of 10 over an upper of 5 is
// refused, and so is warehouse 0. A second save for the store replaces the first, so the bolt ends
// with two rows: store 2–6 and shop 3–4.
TEST_P(StockReportsTest, StockLimitsAreOneRowPerItemAndWarehouseLowerNotAboveUpper)
{
    EXPECT_EQ(ErrorOf([&] { cs::SaveStockLimit(dm(), bolt_, store_, 10, 5); }), QStringLiteral("错误:下限不能大于上限!!!"));
    EXPECT_EQ(ErrorOf([&] { cs::SaveStockLimit(dm(), bolt_, 0, 1, 5); }), QStringLiteral("错误:请选择好仓库"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_kcsx where WPID = ? and CKID > 0"), {bolt_}), 0) << "a refusal writes nothing";
    cs::SaveStockLimit(dm(), bolt_, store_, 1, 5);
    cs::SaveStockLimit(dm(), bolt_, store_, 2, 6);
    cs::SaveStockLimit(dm(), bolt_, shop_, 3, 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_kcsx where WPID = ? and CKID > 0"), {bolt_}), 2);

    cs::ReportParams p = level(ItemCode(dm(), fasteners_));
    cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("库存上下限设置"), p);
    // Without a warehouse the lower limits of all warehouses are added: 2 + 3 = 5.
    EXPECT_DOUBLE_EQ(rows.value(rowOf(rows, bolt_), QStringLiteral("xx1")).toDouble(), 5) << "all warehouses add up";
    p.warehouseId = store_;
    rows = cs::RunReport(dm(), QStringLiteral("库存上下限设置"), p);
    // Limited to the store, the upper limit is the 6 from the store's second save.
    EXPECT_DOUBLE_EQ(rows.value(rowOf(rows, bolt_), QStringLiteral("xx2")).toDouble(), 6);
}

CS_ON_EVERY_BACKEND(StockReportsTest);
