// Saving orders as the order screens do: the production quantity a new sales
// order line proposes from projected stock, the rows that name their items
// by text when the company works without item codes (option 22), and the
// order-only fields of a row (production, MRP) kept from grid to store.
#include "core/db/Sql.h"
#include "core/inventory/OrderLookups.h"
#include "core/trade/OrderDraft.h"
#include "core/trade/OrderSave.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"
#include "support/MasterData.h"

using namespace cs::test;
using cs::AfterSave;
using cs::OrderKind;

// Fixture that adds one customer (kind K), one supplier (kind G) and a bolt numbered A01 on top of
// the base company. Each test then saves orders against these three.
class OrderSaveTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        customer_ = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
        supplier_ = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
        bolt_ = NewItem(dm(), QStringLiteral("螺丝"), QStringLiteral("A01"));
    }

    // The header's party follows the kind: the customer on a sales order, the supplier on anything
    // else. It is dated 2024-03-01, due 2024-03-10, in RMB.
    cs::OrderHeader header(OrderKind kind)
    {
        cs::OrderHeader h;
        h.type = code(kind);
        h.partyId = kind == OrderKind::Sales ? customer_ : supplier_;
        h.date = QDate(2024, 3, 1);
        h.dueDate = QDate(2024, 3, 10);
        h.currency = QStringLiteral("RMB");
        return h;
    }
    // The price is fixed at 2, so the amount is twice the quantity: 4 bolts give 8. The tax rate
    // and ex-tax price keep OrderLine's defaults.
    cs::OrderLine line(int itemId, double quantity)
    {
        cs::OrderLine l;
        l.itemId = itemId;
        l.quantity = quantity;
        l.price = 2;
        l.amount = 2 * quantity;
        return l;
    }
    // Item of the order's lowest-autoid line, which is the first line saved. An order without
    // lines gives 0 through toInt.
    int itemOfFirstLine(int orderId)
    {
        return cs::Scalar(dm(), QStringLiteral("select SUB_WPID from xs_ddsub where SUB_FID = ? order by AUTOID"), {orderId}).toInt();
    }
    // Counts all rows of jc_wpinfo, so a test can tell whether a save created an item.
    int items() { return cs::Scalar(dm(), QStringLiteral("select count(*) from jc_wpinfo")).toInt(); }

    int customer_ = 0, supplier_ = 0, bolt_ = 0;
};

// An open purchase order of 5 bolts makes the projected stock 5, and production is whatever the
// quantity asked for exceeds it. So 8 gives 3, while 4 and 5 give 0. For 5.3 the function must
// return exactly the double 0.3, because EXPECT_EQ compares without tolerance.
TEST_P(OrderSaveTest, ProductionQuantityIsWhatProjectedStockCannotCover)
{
    // An open purchase order of 5 bolts is the projected stock.
    cs::SaveOrder(dm(), header(OrderKind::Purchase), {line(bolt_, 5)});
    // This purchase order was saved without approval, yet it already counts toward projected
    // stock.
    ASSERT_EQ(cs::VirtualStockQuantity(dm(), bolt_), 5);
    const struct {
        double quantity, production;
    } cases[] = {{8, 3}, {4, 0}, {5, 0}, {5.3, 0.3}};
    for (const auto& c : cases)
        EXPECT_EQ(cs::ProductionQuantity(dm(), bolt_, c.quantity), c.production) << c.quantity;
    EXPECT_EQ(cs::ProductionQuantity(dm(), 0, 8), 0) << "a row without an item";
}

TEST_P(OrderSaveTest, WithoutItemCodesRowsTakeTheItemOfTheirNameHeldForTheParty)
{
    // The row's texts are name, model and unit. The same texts are reused by several saves, so a
    // second save must find the item the first one made.
    const cs::OrderRowItem texts{QStringLiteral("螺丝"), QStringLiteral("M6"), QStringLiteral("个")};
    // The row shows the bolt, but the bolt is nobody's: the customer's own bolt of model M6 is made once.
    const int first = cs::SaveOrderRows(dm(), header(OrderKind::Sales), {line(bolt_, 1)}, {texts}, AfterSave::Keep, false);
    const int made = itemOfFirstLine(first);
    ASSERT_NE(made, bolt_);
    // wp_qy of the made item holds the customer's name, which is what ties the item to this party.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select wp_qy from jc_wpinfo where ID = ?"), {made}).toString(), QStringLiteral("东方商场"));
    const int before = items();
    // An approving save with the same texts finds the customer's item again: the line gets the
    // same id and no row is added to jc_wpinfo.
    const int second = cs::SaveOrderRows(dm(), header(OrderKind::Sales), {line(bolt_, 1)}, {texts}, AfterSave::Approve, false);
    EXPECT_EQ(itemOfFirstLine(second), made);
    EXPECT_EQ(items(), before);

    // The purchase order's "保存并审核" keeps the row's own item.
    const int approved = cs::SaveOrderRows(dm(), header(OrderKind::Purchase), {line(bolt_, 1)}, {texts}, AfterSave::Approve, false);
    EXPECT_EQ(itemOfFirstLine(approved), bolt_);
    EXPECT_EQ(items(), before);

    // A refused order leaves no item behind.
    cs::OrderHeader noCurrency = header(OrderKind::Sales);
    noCurrency.currency.clear();
    const cs::OrderRowItem other{QStringLiteral("垫片"), QString(), QStringLiteral("个")};
    EXPECT_EQ(ErrorOf([&] { cs::SaveOrderRows(dm(), noCurrency, {line(0, 1)}, {other}, AfterSave::Keep, false); }),
              ErrorText(QStringLiteral("必须选择一下币别")));
    EXPECT_EQ(items(), before);
}

// With the last argument true, a row that has an item keeps it. A sales row with item 0 is given
// an item found by name. A purchase row with item 0 is refused instead.
TEST_P(OrderSaveTest, WithItemCodesOnlyASalesRowWithoutItemIsFoundByName)
{
    const cs::OrderRowItem texts{QStringLiteral("垫片"), QString(), QStringLiteral("个")};
    const int kept = cs::SaveOrderRows(dm(), header(OrderKind::Sales), {line(bolt_, 1)}, {texts}, AfterSave::Keep, true);
    EXPECT_EQ(itemOfFirstLine(kept), bolt_);
    const int named = cs::SaveOrderRows(dm(), header(OrderKind::Sales), {line(0, 1)}, {texts}, AfterSave::Keep, true);
    EXPECT_NE(itemOfFirstLine(named), 0);
    EXPECT_EQ(ErrorOf([&] { cs::SaveOrderRows(dm(), header(OrderKind::Purchase), {line(0, 1)}, {texts}, AfterSave::Keep, true); }),
              ErrorText(QStringLiteral("物品编号不能为空")));
}

// Production quantity and the MRP flag go from an order line to the draft rows, through a grid
// edit and a second save, and come back as edited. Production keeps 1.5 while MRP is switched off.
TEST_P(OrderSaveTest, ProductionAndMrpGoFromTheGridToTheStoreAndBack)
{
    cs::OrderLine l = line(bolt_, 4);
    l.production = 1.5;
    l.mrp = true;
    const int id = cs::SaveOrder(dm(), header(OrderKind::Purchase), {l});
    const cs::StoredOrder stored = cs::LoadOrder(dm(), id);
    const QVector<cs::DraftRow> rows = cs::OrderDraftRows(dm(), stored);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].production, 1.5);
    EXPECT_TRUE(rows[0].mrp);

    cs::DocumentDraft draft(code(OrderKind::Purchase));
    draft.load({cs::DraftHeaderOf(stored.header), {}}, rows);
    // editRow hands back the row itself, so MRP is changed without going through the grid's field
    // edit.
    draft.editRow(0).mrp = false;
    const QVector<cs::OrderLine> lines = cs::OrderLinesOf(draft, stored);
    // The order was saved without approval, so saving its header again with the rebuilt lines is
    // allowed and keeps the same id.
    cs::SaveOrder(dm(), stored.header, lines);
    const cs::OrderLine saved = cs::LoadOrder(dm(), id).lines.value(0);
    EXPECT_FALSE(saved.mrp);
    EXPECT_EQ(saved.production, 1.5);
}

// Instantiates the parameterized tests once for each backend the macro covers.
CS_ON_EVERY_BACKEND(OrderSaveTest);
