// The arithmetic of a document line as the screens apply it when a cell is
// edited, and the draft that holds a screen's rows.
#include "core/inventory/DocumentDraft.h"
#include "core/inventory/LineArithmetic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using cs::DocumentLine;
using cs::LineField;
using cs::LineRules;

// One typed cell and its value. Edits run in order, each recomputing from what earlier ones left,
// so setting the tax rate before the price is what lets the price yield its net price.
struct Edit {
    LineField field;
    double value;
};

// The seven fields read back after the edits. EXPECT_DOUBLE_EQ allows only a few ulps, so each
// figure is the exact stored result: 90 / 1.13 is kept as 79.646 under purchase rules.
struct Expected {
    double quantity, basePrice, discount, price, taxRate, priceExTax, amount;
};

// One scenario: the rule set, the masks, the edits typed into a fresh line, and what the line must
// hold afterwards. Empty masks are a case of their own: delivery lines then round to one decimal,
// while the purchase and return cases here keep more places.
struct Case {
    const char* what;
    LineRules rules;
    cs::LineMasks masks;
    std::vector<Edit> edits;
    Expected expected;
};

TEST(LineArithmeticTest, EditsRecomputeWhatFollowsFromThem)
{
    // Both masks at two places; the delivery cases below show prices and amount stored to two
    // decimals, e.g. 10.5 / 1.13 = 9.292… kept as 9.29.
    const cs::LineMasks twoDecimals{QStringLiteral("0.00"), QStringLiteral("0.00")};
    // Purchase traces: with tax 13 and factor 0.8, a price of 90.4 gives base 90.4 / 0.8 = 113,
    // net 90.4 / 1.13 = 80 and amount 2 × 90.4 = 180.8. An amount of 44 over quantity 4 gives
    // price 11, net 11 / 1.1 = 10 and base 11 / 0.5 = 22. With factor 0, no quantity having been
    // typed, the base price just takes the price.
    const Case cases[] = {
        {"purchase: a quantity turns an empty discount factor into 1; the price gives amount, net price and base price",
         LineRules::Purchase,
         {},
         {{LineField::TaxRate, 13}, {LineField::Quantity, 10}, {LineField::Price, 113}},
         {10, 113, 1, 113, 13, 100, 1130}},
        {"purchase: a discount factor of 0.9 on a base price of 100 at 13 %",
         LineRules::Purchase,
         {},
         {{LineField::TaxRate, 13}, {LineField::Quantity, 1}, {LineField::BasePrice, 100}, {LineField::Discount, 0.9}},
         {1, 100, 0.9, 90, 13, 79.646, 90}},
        {"purchase: an amount without a quantity changes nothing else",
         LineRules::Purchase,
         {},
         {{LineField::Price, 5}, {LineField::Amount, 50}},
         {0, 5, 0, 5, 0, 5, 50}},
        {"purchase: an amount with a quantity gives the prices",
         LineRules::Purchase,
         {},
         {{LineField::TaxRate, 10}, {LineField::Quantity, 4}, {LineField::Discount, 0.5}, {LineField::Amount, 44}},
         {4, 22, 0.5, 11, 10, 10, 44}},
        {"purchase: a net price gives the gross price, amount and base price",
         LineRules::Purchase,
         {},
         {{LineField::Quantity, 2}, {LineField::TaxRate, 13}, {LineField::PriceExTax, 100}},
         {2, 113, 1, 113, 13, 100, 226}},
        {"purchase: a typed price under a discount of 0.8 divides by it for the base price",
         LineRules::Purchase,
         {},
         {{LineField::TaxRate, 13}, {LineField::Quantity, 2}, {LineField::Discount, 0.8}, {LineField::Price, 90.4}},
         {2, 113, 0.8, 90.4, 13, 80, 180.8}},
        {"purchase: a typed net price under a discount of 0.8 gives price and base price",
         LineRules::Purchase,
         {},
         {{LineField::TaxRate, 13}, {LineField::Quantity, 2}, {LineField::Discount, 0.8}, {LineField::PriceExTax, 80}},
         {2, 113, 0.8, 90.4, 13, 80, 180.8}},
        {"delivery: base price 10 with a float of 5 % through the mask 0.00",
         LineRules::SalesDelivery,
         twoDecimals,
         {{LineField::Quantity, 3}, {LineField::BasePrice, 10}, {LineField::Discount, 5}},
         {3, 10, 5, 10.5, 0, 10.5, 31.5}},
        // Taking (100 - rate)% of the gross price would give 9.14 here and 9.29
        // when the same price is typed: one price, one net price.
        {"delivery: a rate divides the price by (1 + rate), as a typed price does",
         LineRules::SalesDelivery,
         twoDecimals,
         {{LineField::BasePrice, 10}, {LineField::Discount, 5}, {LineField::TaxRate, 13}},
         {0, 10, 5, 10.5, 13, 9.29, 0}},
        {"delivery: a typed price divides by (1 + rate)",
         LineRules::SalesDelivery,
         twoDecimals,
         {{LineField::TaxRate, 13}, {LineField::Price, 10.5}},
         {0, 0, 0, 10.5, 13, 9.29, 0}},
        // The masks round the price before the amount is formed: 3 × 12.55.
        {"delivery: masks 0.0 store 12.6 and 37.8",
         LineRules::SalesDelivery,
         {QStringLiteral("0.0"), QStringLiteral("0.0")},
         {{LineField::Quantity, 3}, {LineField::BasePrice, 12.55}},
         {3, 12.55, 0, 12.6, 0, 12.6, 37.8}},
        {"delivery: masks 0.00 store 12.55 and 37.65",
         LineRules::SalesDelivery,
         twoDecimals,
         {{LineField::Quantity, 3}, {LineField::BasePrice, 12.55}},
         {3, 12.55, 0, 12.55, 0, 12.55, 37.65}},
        {"delivery: unset masks round to one decimal",
         LineRules::SalesDelivery,
         {},
         {{LineField::Quantity, 3}, {LineField::Price, 3.33}},
         {3, 0, 0, 3.33, 0, 3.3, 10}},
        {"return: no masks, and a quantity also resets the net price",
         LineRules::SalesReturn,
         {},
         {{LineField::TaxRate, 13}, {LineField::Price, 11.3}, {LineField::PriceExTax, 5}, {LineField::Quantity, 3}},
         {3, 0, 0, 5.65, 13, 5, 16.95}},
    };
    // Delivery adds the discount as a percentage, 10 × (1 + 5/100) = 10.5. With unset masks a
    // typed 3.33 stays, its net price becomes 3.3 and 3 × 3.33 = 9.99 is stored as 10. The
    // return's final quantity edit recomputes net 5.65 / 1.13 = 5 and amount 3 × 5.65 = 16.95.
    for (const Case& c : cases) {
        // All cases share one test body, so the trace labels any failure with the case's text.
        SCOPED_TRACE(c.what);
        // A default line, so every field no edit reaches stays 0 in the expectations.
        DocumentLine l;
        for (const Edit& e : c.edits)
            cs::ApplyLineEdit(c.rules, l, e.field, e.value, c.masks);
        EXPECT_DOUBLE_EQ(l.quantity, c.expected.quantity);
        EXPECT_DOUBLE_EQ(l.priceBeforeDiscount, c.expected.basePrice);
        EXPECT_DOUBLE_EQ(l.discountFactor, c.expected.discount);
        EXPECT_DOUBLE_EQ(l.price, c.expected.price);
        EXPECT_DOUBLE_EQ(l.taxRate, c.expected.taxRate);
        EXPECT_DOUBLE_EQ(l.priceExTax, c.expected.priceExTax);
        EXPECT_DOUBLE_EQ(l.amount, c.expected.amount);
    }
}

TEST(LineArithmeticTest, AReturnsFloatRatioSetsTheReferencePriceFromTheCost)
{
    DocumentLine l;
    l.costPrice = 8;
    // The return multiplies the cost by one plus the ratio: 8 × (1 + 0.25) = 10. The same formula
    // with ratio 1 would give 16, so the unchanged 10 shows the delivery edit does not touch the
    // reference price.
    cs::ApplyLineEdit(LineRules::SalesReturn, l, LineField::FloatRatio, 0.25);
    EXPECT_DOUBLE_EQ(l.referencePrice, 10);
    cs::ApplyLineEdit(LineRules::SalesDelivery, l, LineField::FloatRatio, 1);
    EXPECT_DOUBLE_EQ(l.referencePrice, 10); // deliveries keep it
}

// A row holding only a display name and an item id; item id 0 is a row with no item, which the
// save filters below treat differently by type.
cs::DraftRow named(const QString& name, int item)
{
    cs::DraftRow r;
    r.itemName = name;
    r.line.itemId = item;
    return r;
}

TEST(DocumentDraftTest, InsertingARowNumbersEveryPositionAgain)
{
    cs::DocumentDraft d(11);
    d.appendRow(named(QStringLiteral("甲"), 1));
    d.appendRow(named(QStringLiteral("乙"), 2));
    // Marked saved before the insert, so modified() afterwards reports the insert alone.
    d.markSaved();
    // insertRow returns the new row's index; the row that was at 1 moves down to 2.
    EXPECT_EQ(d.insertRow(1), 1);
    EXPECT_TRUE(d.modified());
    ASSERT_EQ(d.rowCount(), 3);
    EXPECT_EQ(d.row(2).itemName, QStringLiteral("乙"));
    // Positions and sub-positions are renumbered from grid order, 0 to 2, for old and new rows
    // alike.
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(d.row(i).line.position, i);
        EXPECT_DOUBLE_EQ(d.row(i).line.subPosition, i);
    }
}

TEST(DocumentDraftTest, EachTypeSavesItsOwnKindOfRows)
{
    const struct {
        int type;
        QStringList saved;
    } cases[] = {
        {21, {"甲", "无号"}}, // a delivery keeps named rows; the item is found or made by name
        {22, {"甲"}},         // returns keep rows with an item
        {12, {"甲"}},
        {11, {"甲", "无号"}}, // a receipt keeps every row but a blank one (the new line Enter opened)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        cs::DocumentDraft d(c.type);
        d.appendRow(named(QStringLiteral("甲"), 7));
        d.appendRow(named(QStringLiteral("无号"), 0));
        d.appendRow(named(QString(), 0));
        QStringList saved;
        const QVector<DocumentLine> lines = d.linesToSave();
        // Saved lines carry no names, so each is recognised by what the draft set: item 7 is the
        // first row, position 1 the second (named, item 0). Anything else would be the blank third
        // row, which no type's expected list contains.
        for (const DocumentLine& l : lines)
            saved << (l.itemId == 7 ? QStringLiteral("甲") : l.position == 1 ? QStringLiteral("无号") : QString());
        EXPECT_EQ(saved, c.saved);
    }
}

TEST(DocumentDraftTest, PurchaseLinesCostThePriceTheirTypeStoresAtCost)
{
    const struct {
        int type;
        double cost;
    } cases[] = {
        {11, 80},   // a receipt: the price excluding tax
        {12, 90.4}, // a purchase return goes out at the price it is returned at
        {21, 3},    // a delivery keeps what it had: the posting engine averages it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        cs::DocumentDraft d(c.type);
        cs::DraftRow r = named(QStringLiteral("甲"), 7);
        r.line.costPrice = 3;
        d.appendRow(r);
        // The edits run under purchase rules whatever the draft's type and go straight into the
        // row through editRow(0). The cost is only set when linesToSave builds the lines: 90.4 /
        // 1.13 = 80 for type 11, the price 90.4 for 12, and the preset 3 untouched for 21.
        for (const Edit& e :
             {Edit{LineField::TaxRate, 13}, Edit{LineField::Quantity, 2}, Edit{LineField::Discount, 0.8}, Edit{LineField::Price, 90.4}})
            cs::ApplyLineEdit(LineRules::Purchase, d.editRow(0).line, e.field, e.value);
        EXPECT_DOUBLE_EQ(d.linesToSave().at(0).costPrice, c.cost);
    }
}

// A document entered for one warehouse moves as a whole when the clerk
// picks another for its header; a line sent from a warehouse of its own stays.
TEST(DocumentDraftTest, LinesThatCarryTheHeadersWarehouseFollowIt)
{
    cs::DocumentDraft d(21);
    d.header.warehouseId = 1;
    // Appends a row naming a warehouse, with its display name alongside, so the test can see
    // whether id and name move together.
    const auto row = [&](int warehouse, const QString& name) {
        cs::DraftRow r;
        r.line.warehouseId = warehouse;
        r.warehouseName = name;
        d.appendRow(r);
    };
    row(1, QStringLiteral("总仓"));
    row(2, QStringLiteral("门市"));
    row(0, QString()); // takes the header's when saved
    // Saved state first, so the modified flag checked below comes only from the warehouse change.
    d.markSaved();
    d.setHeaderWarehouse(3, QStringLiteral("三号仓"));
    EXPECT_TRUE(d.modified());
    EXPECT_EQ(d.header.warehouseId, 3);
    // Row 0 held the old header warehouse 1 and follows it to 3, name included. Row 1's 2 differs
    // from 1 and stays. Row 2's 0 is not 1 and stays 0.
    EXPECT_EQ(d.row(0).line.warehouseId, 3);
    EXPECT_EQ(d.row(0).warehouseName, QStringLiteral("三号仓"));
    EXPECT_EQ(d.row(1).line.warehouseId, 2);
    EXPECT_EQ(d.row(1).warehouseName, QStringLiteral("门市"));
    EXPECT_EQ(d.row(2).line.warehouseId, 0);
    // Without a header warehouse no line carried it.
    d.setHeaderWarehouse(0, QString());
    d.setHeaderWarehouse(2, QStringLiteral("门市"));
    // Moving the header to 0 took row 0 from 3 to 0; moving it on from 0 to 2 leaves row 0 at 0,
    // as a header of 0 is not matched.
    EXPECT_EQ(d.row(0).line.warehouseId, 0);
    EXPECT_EQ(d.row(1).line.warehouseId, 2);
}

TEST(DocumentDraftTest, EditsMarkTheDraftModifiedAndUseItsMasks)
{
    // The draft keeps its own two masks; edit() applies the arithmetic with them, where
    // ApplyLineEdit above is handed masks by the test.
    cs::DocumentDraft d(21, {QStringLiteral("0.00"), QStringLiteral("0")});
    d.appendRow();
    d.markSaved();
    // Edits come after markSaved, so modified() turns true only through edit().
    d.edit(0, LineField::Quantity, 3);
    d.edit(0, LineField::Price, 3.333);
    EXPECT_TRUE(d.modified());
    EXPECT_DOUBLE_EQ(d.row(0).line.amount, 10); // amounts to whole yuan
}

} // namespace
