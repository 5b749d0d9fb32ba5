// Other receipts and issues, loss and overflow reports and opening stock:
// what each stores and what it does to stock and cost.
#include "test_posting_fixture.h"

#include "core/frame/TWEXTOOL.h"
#include "core/inventory/DraftCommands.h"
#include "core/inventory/OpeningStock.h"
#include "core/inventory/OtherReceiptSummary.h"
#include "core/inventory/StockAndCost.h"

using namespace cs::test;

class StockDocumentsTest : public PostingTest {
protected:
    // Saves (and posts) a document the way its screen does, through a draft.
    int saveDraft(int type, const QVector<cs::DocumentLine>& lines, bool post = true, int warehouse = -1)
    {
        cs::DocumentDraft draft(type);
        draft.header = header(type, today(), warehouse);
        for (const cs::DocumentLine& l : lines) {
            cs::DraftRow row;
            row.line = l;
            draft.appendRow(row);
        }
        return cs::SaveDraft(dm(), draft, post, true);
    }
    QDate today() { return TWEXTOOL(dm()).ServerDate(); }
    // A top-level category "五金" (B) with an item under it for each number; returns the category's ID.
    int category(const QStringList& itemNumbers)
    {
        const int parent = NewItem(dm(), QStringLiteral("五金"), QStringLiteral("B"));
        for (const QString& number : itemNumbers)
            NewItem(dm(), number, number, {.parentCode = ItemCode(dm(), parent)});
        return parent;
    }
    int itemNumbered(const QString& number) { return count(QStringLiteral("select ID from jc_wpinfo where WP_NO = ?"), {number}); }
    double stock(int warehouse, int item) { return cs::StockQuantity(dm(), warehouse, item); }
    double lineValue(int documentId, const char* column)
    {
        return scalar(QStringLiteral("select %1 from dbjlsub where sub_id = ?").arg(QLatin1String(column)), {documentId});
    }
};

TEST_P(StockDocumentsTest, EachKindMovesStockAndTakesItsCost)
{
    SetOption(dm(), 6, true); // zero prices allowed: the engine prices the unpriced lines
    cs::Exec(dm(), QStringLiteral("update jc_wpinfo set WP_CBJG = 12.5 where ID = ?"), {item_});
    post(11, today().addDays(-2), {PlainLine(item_, 10, 4)});
    post(11, today().addDays(-1), {PlainLine(item_, 10, 6)}); // moving average 5

    // An other receipt keeps its price as cost; the header's warehouse serves a line without one.
    const int priced = saveDraft(13, {PlainLine(item_, 10, 8)});
    EXPECT_DOUBLE_EQ(lineValue(priced, "sub_cbj"), 8);
    EXPECT_EQ(count(QStringLiteral("select sub_ckid from dbjlsub where sub_id = ?"), {priced}), store_);
    // Average now (50 + 50 + 80) / 30 = 6. Without a price the average is cost, price and amount.
    const int unpriced = saveDraft(13, {PlainLine(item_, 5, 0)});
    EXPECT_DOUBLE_EQ(lineValue(unpriced, "sub_cbj"), 6);
    EXPECT_DOUBLE_EQ(lineValue(unpriced, "sub_wpdj"), 6);
    EXPECT_DOUBLE_EQ(lineValue(unpriced, "sub_wpje"), 30);

    // A loss is valued at the item's cost price whatever the grid said, and costs the average.
    const int loss = saveDraft(61, {PlainLine(item_, 4, 99)});
    EXPECT_DOUBLE_EQ(lineValue(loss, "sub_wpdj"), 12.5);
    EXPECT_DOUBLE_EQ(lineValue(loss, "sub_wpje"), 50);
    EXPECT_DOUBLE_EQ(lineValue(loss, "sub_ckdj"), 12.5);
    EXPECT_DOUBLE_EQ(lineValue(loss, "sub_cbj"), 6);
    // An overflow keeps its price, costs the average and sits in the header's warehouse.
    cs::DocumentLine found = PlainLine(item_, 2, 7, shop_);
    const int overflow = saveDraft(62, {found});
    EXPECT_DOUBLE_EQ(lineValue(overflow, "sub_wpdj"), 7);
    EXPECT_DOUBLE_EQ(lineValue(overflow, "sub_wpje"), 14);
    EXPECT_DOUBLE_EQ(lineValue(overflow, "sub_cbj"), 6);
    EXPECT_EQ(count(QStringLiteral("select sub_ckid from dbjlsub where sub_id = ?"), {overflow}), store_);
    // An other issue takes the average as cost, price and amount.
    const int issue = saveDraft(23, {PlainLine(item_, 3, 0)});
    EXPECT_DOUBLE_EQ(lineValue(issue, "sub_cbj"), 6);
    EXPECT_DOUBLE_EQ(lineValue(issue, "sub_wpje"), 18);

    EXPECT_DOUBLE_EQ(stock(store_, item_), 20 + 10 + 5 - 4 + 2 - 3);
    EXPECT_DOUBLE_EQ(cs::MovingAverageCost(dm(), store_, item_), 6);
    // None of them writes the party ledger.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjl where DJLX in (13, 23, 61, 62)")), 0);
}

TEST_P(StockDocumentsTest, AnOtherReceiptWithoutItemRowsIsRefusedAndWritesNothing)
{
    for (const bool post : {false, true}) {
        SCOPED_TRACE(post ? "save and post" : "save");
        EXPECT_EQ(ErrorOf([&] { saveDraft(13, {}, post); }), ErrorText(QStringLiteral("没有明细记录不能保存")));
        EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub")), 0);
    }
}

TEST_P(StockDocumentsTest, OpeningStockKeepsOneDocumentPerWarehouseAndOneLinePerItem)
{
    const int other = NewItem(dm(), QStringLiteral("垫片"), QStringLiteral("A02"));
    const int first = cs::EnterOpeningStock(dm(), {store_, item_, 10, 5});
    const auto docOf = [&](int lineId) { return count(QStringLiteral("select sub_id from dbjlsub where autoid = ?"), {lineId}); };
    const int doc = docOf(first);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl where ID = ? and DJLX = 0 and sh = 1 and ckid = ?"), {doc, store_}), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_wpje from dbjlsub where autoid = ?"), {first}), 50);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_cbj from dbjlsub where autoid = ?"), {first}), 5);
    EXPECT_DOUBLE_EQ(stock(store_, item_), 10);

    // Entered again: the same line, rewritten; the document takes a new number.
    const QString number = cs::Scalar(dm(), QStringLiteral("select djbh from dbjl where ID = ?"), {doc}).toString();
    const int again = cs::EnterOpeningStock(dm(), {store_, item_, 12, 5});
    EXPECT_EQ(docOf(again), doc);
    EXPECT_NE(cs::Scalar(dm(), QStringLiteral("select djbh from dbjl where ID = ?"), {doc}).toString(), number);
    EXPECT_DOUBLE_EQ(stock(store_, item_), 12);
    // A second item joins the same document; another warehouse gets its own.
    EXPECT_EQ(docOf(cs::EnterOpeningStock(dm(), {store_, other, 3, 2})), doc);
    EXPECT_NE(docOf(cs::EnterOpeningStock(dm(), {shop_, item_, 1, 5})), doc);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where sub_id = ?"), {doc}), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl where DJLX = 0")), 2);
    // Posted at entry, never through Post: no ledger or price rows.
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where sub_djlx = 0 and sub_sh = 1")), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_khwpzl")), 0);
}

TEST_P(StockDocumentsTest, OpeningStockRefusalsNameTheFieldAndWriteNothing)
{
    const int parent = category({QStringLiteral("B01")});
    const struct {
        cs::OpeningStockEntry entry;
        const char* message;
    } cases[] = {
        {{store_, item_, -1, 5}, "错误:库存数量不能小于零"}, {{store_, item_, 1e14, 5}, "错误:库存数量超出范围（须小于 100000000000000）"},
        {{store_, item_, 1, -2}, "错误:单价不能小于零"},     {{0, item_, 1, 1}, "错误:仓库不存在"},
        {{store_, 99999, 1, 1}, "错误:物品不存在"},          {{store_, parent, 1, 1}, "错误:物品是类别，不能登记库存"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { cs::EnterOpeningStock(dm(), c.entry); }), QString::fromUtf8(c.message));
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from xt_js where lower(js_tb) = 'ck_kccs' and js_hm is not null and js_hm <> ''")), 0);
}

TEST_P(StockDocumentsTest, TheOtherReceiptSummarySumsEachLevelOverEverythingUnderIt)
{
    const int parent = category({QStringLiteral("B01"), QStringLiteral("B02")});
    const QString parentCode = ItemCode(dm(), parent);
    const int nail = itemNumbered(QStringLiteral("B01")), screw = itemNumbered(QStringLiteral("B02"));
    const QDate day = today().addDays(-3);
    post(13, day, {PlainLine(nail, 4, 2), PlainLine(screw, 1, 10)});
    save(13, day, {PlainLine(nail, 6, 2)});               // saved only: counted too
    post(13, day.addDays(-10), {PlainLine(nail, 50, 1)}); // before the range
    post(11, day, {PlainLine(screw, 7, 3)});              // no other receipt

    const auto sumOf = [](const cs::DataSet& rows, int id, const char* field) {
        const int r = rows.locate(QStringLiteral("id"), id);
        return r < 0 ? -1.0 : rows.value(r, QString::fromLatin1(field)).toDouble();
    };
    const cs::DataSet top = cs::OtherReceiptSummaryLevel(dm(), day, today(), QStringLiteral("00000"));
    EXPECT_DOUBLE_EQ(sumOf(top, parent, "hzsl"), 11);
    EXPECT_DOUBLE_EQ(sumOf(top, parent, "wpje"), 30);
    const cs::DataSet level = cs::OtherReceiptSummaryLevel(dm(), day, today(), parentCode);
    EXPECT_EQ(level.recordCount(), 2);
    EXPECT_DOUBLE_EQ(sumOf(level, nail, "hzsl"), 10);
    EXPECT_DOUBLE_EQ(sumOf(level, screw, "wpje"), 10);
    const cs::DataSet flat = cs::OtherReceiptSummaryFlat(dm(), day, today(), QStringLiteral("b02"));
    ASSERT_EQ(flat.recordCount(), 1);
    EXPECT_DOUBLE_EQ(sumOf(flat, screw, "hzsl"), 1);
}

CS_ON_EVERY_BACKEND(StockDocumentsTest);
