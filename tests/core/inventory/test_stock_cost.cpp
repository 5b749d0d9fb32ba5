// Stock and cost: the moving average along the posting sequence, the
// fallback to the last cost, set costs, other receipts without a price, and
// the engine against a naive reference on random histories.
#include "core/inventory/StockAndCost.h"
#include "test_posting_fixture.h"

#include "core/entities/TJC_WPINFO.h"

using namespace cs::test;

class StockCostTest : public PostingTest {};

TEST_P(StockCostTest, SixThenSevenAndAHalfThenASameDayReceiptStillPrecedesTheIssue)
{
    const QDate day(2024, 3, 5);
    post(11, day, {line(item_, 10, 5)});
    post(11, day, {line(item_, 10, 7)});
    const int issue = post(21, day, {line(item_, 5, 20)});
    EXPECT_DOUBLE_EQ(costOf(issue), 6.0);
    post(11, day.addDays(-1), {line(item_, 20, 9)});
    EXPECT_DOUBLE_EQ(costOf(issue), 7.5);
    // Saved after the issue, but inbound lines of a date come first: (180+50+70+60)/60.
    post(11, day, {line(item_, 20, 3)});
    EXPECT_DOUBLE_EQ(costOf(issue), 6.0);
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), store_, item_), 55);
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), shop_, item_), 0);
    EXPECT_DOUBLE_EQ(cs::MovingAverageCost(dm(), store_, item_), 6.0);
}

TEST_P(StockCostTest, WithoutStockTheCostIsTheLastPostedCost)
{
    SetOption(dm(), 5, true); // negative stock allowed
    const QDate day(2024, 3, 5);
    const int first = post(21, day, {line(item_, 2, 20)});
    EXPECT_DOUBLE_EQ(costOf(first), 0) << "the first line ever";
    post(11, day.addDays(1), {line(item_, 2, 4)});
    // Stock is 0 after the receipt: the last posted line (the receipt) gives its cost.
    const int second = post(21, day.addDays(2), {line(item_, 1, 20)});
    EXPECT_DOUBLE_EQ(costOf(second), 4);
    // Negative stock: the last line is the issue before, at 4.
    const int third = post(21, day.addDays(3), {line(item_, 1, 20)});
    EXPECT_DOUBLE_EQ(costOf(third), 4);
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), 0, item_), -2);
    EXPECT_DOUBLE_EQ(cs::MovingAverageCost(dm(), 0, item_), 4);
}

// A line whose item has no stock before it takes the cost of the last posted
// line up to that point, which may be an issue posted after the line itself.
TEST_P(StockCostTest, AnIssuePostedLaterGivesTheLineAfterItItsCost)
{
    const QDate day(2024, 3, 5);
    post(11, day, {line(item_, 10, 5)});
    post(11, day, {line(item_, 10, 7)});
    const int issue = save(21, day, {line(item_, 20, 20)});
    const int returned = post(22, day.addDays(1), {line(item_, 1, 20)});
    EXPECT_DOUBLE_EQ(costOf(returned), 6);
    cs::PostDocumentCommand(dm(), issue);
    EXPECT_DOUBLE_EQ(costOf(issue), 6);
    // Nothing on hand before the return: the issue just posted gives its cost.
    EXPECT_DOUBLE_EQ(costOf(returned), 6);
}

// Lines saved after an issue but placed before it (inbound lines of its day)
// change its cost; a posted line that moves away on unposting leaves the
// lines it passed without it.
TEST_P(StockCostTest, LinesSavedBeforeAPostedIssueOfTheirDayRecostIt)
{
    SetOption(dm(), 5, true); // the issue goes out beyond the stock at first
    const QDate day(2024, 3, 5);
    post(11, day.addDays(-1), {line(item_, 10, 5)});
    const int issue = post(21, day, {line(item_, 15, 20)});
    EXPECT_DOUBLE_EQ(costOf(issue), 5);
    const int receipt = post(11, day, {line(item_, 10, 9)});
    EXPECT_DOUBLE_EQ(costOf(issue), 7) << "(50 + 90) / 20";
    // An averaged line saved now, yet before the issue: (50 + 90) / 20 again.
    const int returned = post(22, day, {line(item_, 1, 20)});
    EXPECT_DOUBLE_EQ(costOf(returned), 7);
    EXPECT_DOUBLE_EQ(costOf(issue), 7);
    // The receipt moves behind the return and stops counting: the return
    // falls back to 5, and the issue with it.
    cs::UnpostDocumentCommand(dm(), receipt);
    EXPECT_DOUBLE_EQ(costOf(returned), 5);
    EXPECT_DOUBLE_EQ(costOf(issue), 5);
}

TEST_P(StockCostTest, WarehousesAverageApartAndTogether)
{
    const QDate day(2024, 3, 5);
    post(11, day, {line(item_, 10, 4, store_), line(item_, 10, 8, shop_)});
    EXPECT_DOUBLE_EQ(cs::MovingAverageCost(dm(), store_, item_), 4);
    EXPECT_DOUBLE_EQ(cs::MovingAverageCost(dm(), shop_, item_), 8);
    EXPECT_DOUBLE_EQ(cs::MovingAverageCost(dm(), 0, item_), 6);
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), -1, item_), 20);
    const int fromShop = post(21, day, {line(item_, 1, 20, shop_)});
    EXPECT_DOUBLE_EQ(costOf(fromShop), 8);
    // A saved line without a warehouse takes the average of all warehouses: (40+80-8)/19.
    const int noStore = save(21, day, {line(item_, 1, 20)}, 0);
    EXPECT_DOUBLE_EQ(costOf(noStore), 5.8947);
}

TEST_P(StockCostTest, SetCostItemsTakeTheApprovedCostOfTheirDate)
{
    const int fixed = NewItem(dm(), QStringLiteral("垫片"), QStringLiteral("C01"), {.costMethod = QStringLiteral("设定成本")});
    const auto setCost = [&](const QDate& d, double cost, int approved) {
        cs::Exec(dm(), QStringLiteral("insert into cb_cbinfo (WPID, CBJ, DJRQ, ZT, zxrq) values (?, ?, ?, ?, ?)"),
                 {fixed, cost, d, approved, d});
    };
    const int before = post(11, QDate(2024, 2, 20), {line(fixed, 10, 3)});
    EXPECT_DOUBLE_EQ(costOf(before), 0) << "no approved set cost yet";
    setCost(QDate(2024, 3, 1), 10, 1);
    setCost(QDate(2024, 4, 1), 12, 1);
    setCost(QDate(2024, 3, 15), 99, 0); // not approved
    EXPECT_DOUBLE_EQ(costOf(post(11, QDate(2024, 3, 20), {line(fixed, 10, 3)})), 10);
    EXPECT_DOUBLE_EQ(costOf(post(21, QDate(2024, 3, 31), {line(fixed, 1, 30)})), 10);
    EXPECT_DOUBLE_EQ(costOf(post(21, QDate(2024, 4, 1), {line(fixed, 1, 30)})), 12);
    EXPECT_DOUBLE_EQ(cs::CostPriceAt(dm(), fixed, QDate(2024, 2, 29)), 0);

    TJC_WPINFO card(dm());
    ASSERT_TRUE(card.LoadById(fixed));
    EXPECT_DOUBLE_EQ(cs::CurrentCost(card, store_, QDate(2024, 5, 1)), 12);
}

TEST_P(StockCostTest, OtherReceiptWithoutPriceTakesTheAverageAndWithAPriceKeepsItsCost)
{
    SetOption(dm(), 6, true); // zero prices allowed
    const QDate day(2024, 3, 5);
    post(11, day, {line(item_, 10, 5)});
    cs::DocumentLine unpriced = line(item_, 4, 0);
    unpriced.costPrice = 0;
    const int free = post(13, day, {unpriced});
    EXPECT_DOUBLE_EQ(costOf(free), 5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_wpdj from dbjlsub where sub_id = ?"), {free}), 5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_wpje from dbjlsub where sub_id = ?"), {free}), 20);
    cs::DocumentLine priced = line(item_, 6, 9);
    priced.costPrice = 8;
    EXPECT_DOUBLE_EQ(costOf(post(13, day, {priced})), 8);
    // An other issue goes out at the average, price and amount with it: (50+20+48)/20.
    const int issue = post(23, day, {line(item_, 2, 1)});
    EXPECT_DOUBLE_EQ(costOf(issue), 5.9);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_wpje from dbjlsub where sub_id = ?"), {issue}), 11.8);

    TJC_WPINFO card(dm());
    ASSERT_TRUE(card.LoadById(item_));
    EXPECT_DOUBLE_EQ(cs::CurrentCost(card, 0, day), 5.9);
}

TEST_P(StockCostTest, TotalsFollowLinesWhoeverWritesThem)
{
    const QDate day(2024, 3, 5);
    const int receipt = post(11, day, {line(item_, 10, 4)});
    // A set-cost approval rewrites costs, a repair may move a line: plain SQL.
    cs::Exec(dm(), QStringLiteral("update dbjlsub set sub_cbj = 6 where sub_id = ?"), {receipt});
    EXPECT_DOUBLE_EQ(cs::MovingAverageCost(dm(), store_, item_), 6);
    cs::Exec(dm(), QStringLiteral("update dbjlsub set sub_ckid = ? where sub_id = ?"), {shop_, receipt});
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), store_, item_), 0);
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), shop_, item_), 10);
    EXPECT_DOUBLE_EQ(cs::MovingAverageCost(dm(), shop_, item_), 6);
    cs::Exec(dm(), QStringLiteral("update dbjlsub set sub_sh = 0 where sub_id = ?"), {receipt});
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), 0, item_), 0);
    cs::Exec(dm(), QStringLiteral("update dbjlsub set sub_sh = 1 where sub_id = ?"), {receipt});
    cs::Exec(dm(), QStringLiteral("delete from dbjlsub where sub_id = ?"), {receipt});
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), 0, item_), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from kc_wpck where sl <> 0 or je <> 0")), 0);
}

CS_ON_EVERY_BACKEND(StockCostTest);
