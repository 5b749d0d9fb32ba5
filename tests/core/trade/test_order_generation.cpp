// Turning an approved order into an unposted delivery or receipt of its open
// lines, the order's rows as the order screens edit them, and what an order
// prints.
#include "core/base/NumberText.h"
#include "core/db/Sql.h"
#include "core/inventory/DocumentStore.h"
#include "core/inventory/Items.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "core/system/Session.h"
#include "core/text/CapitalAmount.h"
#include "core/trade/OrderDraft.h"
#include "core/trade/OrderPrintData.h"
#include "core/trade/PriceCommands.h"
#include "print/TemplateFiles.h"
#include "print/TemplateLayout.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"
#include "support/MasterData.h"
#include "support/TypedLines.h"

using namespace cs::test;

class OrderGenerationTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        customer_ = party(QStringLiteral("东方商场"), QStringLiteral("K"));
        supplier_ = party(QStringLiteral("南方工厂"), QStringLiteral("G"));
        bolt_ = item(QStringLiteral("螺丝"), QStringLiteral("A01"));
        nut_ = item(QStringLiteral("螺母"), QStringLiteral("B01"));
        store_ = cs::SaveWarehouse(dm(), {0, QStringLiteral("01"), QStringLiteral("总仓"), {}, false});
    }

    int party(const QString& name, const QString& kind) { return cs::test::NewParty(dm(), name, kind); }
    int item(const QString& name, const QString& number) { return cs::test::NewItem(dm(), name, number); }
    cs::OrderLine line(int itemId, double quantity, double price)
    {
        cs::OrderLine l;
        l.itemId = itemId;
        l.quantity = quantity;
        l.price = price;
        l.amount = quantity * price;
        l.taxRate = 13;
        l.priceExTax = price / 1.13;
        return l;
    }
    int order(cs::OrderKind kind, const QVector<cs::OrderLine>& lines, bool approve = true)
    {
        cs::OrderHeader h;
        h.type = code(kind);
        h.partyId = kind == cs::OrderKind::Sales ? customer_ : supplier_;
        h.date = QDate::currentDate();
        h.dueDate = h.date.addDays(10);
        h.currency = QStringLiteral("RMB");
        h.customerOrderNo = QStringLiteral("KH-9");
        h.warehouseId = store_;
        return cs::SaveOrder(dm(), h, lines, approve ? cs::AfterSave::Approve : cs::AfterSave::Keep);
    }
    // An unposted document of one line taking `quantity` of the order's first line.
    void fulfil(int orderId, double quantity)
    {
        const cs::StoredOrder o = cs::LoadOrder(dm(), orderId);
        const bool sales = o.header.type == code(cs::OrderKind::Sales);
        cs::DocumentHeader h;
        h.type = sales ? 21 : 11;
        h.date = QDate::currentDate();
        h.partyId = o.header.partyId;
        h.number = QStringLiteral("PART%1").arg(orderId);
        h.warehouseId = store_;
        cs::DocumentLine l;
        l.itemId = o.lines[0].itemId;
        l.quantity = quantity;
        l.price = o.lines[0].price;
        l.amount = quantity * l.price;
        l.discountFactor = 1;
        l.orderId = orderId;
        l.orderLineId = o.lines[0].autoid;
        cs::SaveDocument(dm(), h, {l});
    }
    int count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toInt(); }

    int customer_ = 0, supplier_ = 0, bolt_ = 0, nut_ = 0, store_ = 0;
};

TEST_P(OrderGenerationTest, DeliveryTakesTheOpenQuantitiesPricedFromTheCustomersRecord)
{
    cs::PriceRecordEdit price;
    price.partyId = customer_;
    price.itemId = bolt_;
    price.basePrice = 6;
    price.date = QDate::currentDate();
    cs::SavePriceRecord(dm(), cs::PriceSide::Customer, price);
    const int id = order(cs::OrderKind::Sales, {line(bolt_, 10, 5), line(nut_, 3, 8)});
    fulfil(id, 4);

    const int delivery = cs::GenerateDocumentFromOrder(dm(), id);
    const cs::StoredDocument d = cs::LoadDocument(dm(), delivery);
    EXPECT_EQ(d.header.type, 21);
    EXPECT_FALSE(d.header.posted);
    EXPECT_EQ(d.header.partyId, customer_);
    EXPECT_EQ(d.header.customerOrderNo, QStringLiteral("KH-9"));
    ASSERT_EQ(d.lines.size(), 2);
    // 10 ordered, 4 on the earlier delivery: 6 at the record's price.
    EXPECT_EQ(d.lines[0].quantity, 6);
    EXPECT_EQ(d.lines[0].price, 6);
    EXPECT_EQ(d.lines[0].amount, 36);
    EXPECT_EQ(d.lines[0].orderId, id);
    EXPECT_EQ(d.lines[1].quantity, 3);
    EXPECT_EQ(d.lines[1].price, 8); // no price record: the order's price, never a refused zero
    // Saved lines count as delivered: nothing is open any more.
    const cs::StoredOrder o = cs::LoadOrder(dm(), id);
    EXPECT_EQ(o.header.completed, 1);
    EXPECT_EQ(cs::DocumentsOfOrder(dm(), id).size(), 2);
    EXPECT_EQ(ErrorOf([&] { cs::GenerateDocumentFromOrder(dm(), id); }), ErrorText(QStringLiteral("订单已经全部完成，没有可生成的明细")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl")), 2);
}

// The delivery is made for the order's warehouse, and its lines carry the
// header's, so that the clerk moves them all by changing the header.
TEST_P(OrderGenerationTest, ADeliveryGoesFromTheOrdersWarehouseWithItsLines)
{
    const int shop = cs::SaveWarehouse(dm(), {0, QStringLiteral("02"), QStringLiteral("门市"), {}, false});
    // The last delivery went from the shop; the order names the central store.
    cs::DocumentLine l;
    l.itemId = nut_;
    l.quantity = 1;
    l.price = l.amount = 8;
    l.discountFactor = 1;
    cs::DocumentHeader last;
    last.type = 21;
    last.date = QDate::currentDate();
    last.partyId = customer_;
    last.number = QStringLiteral("LAST");
    last.warehouseId = shop;
    cs::SaveDocument(dm(), last, {l});
    const int id = order(cs::OrderKind::Sales, {line(bolt_, 10, 5)});
    const cs::StoredDocument d = cs::LoadDocument(dm(), cs::GenerateDocumentFromOrder(dm(), id));
    EXPECT_EQ(d.header.warehouseId, store_);
    ASSERT_EQ(d.lines.size(), 1);
    EXPECT_EQ(d.lines[0].warehouseId, store_);
}

TEST_P(OrderGenerationTest, ReceiptTakesTheOrdersPriceAndWarehouse)
{
    const int id = order(cs::OrderKind::Purchase, {line(bolt_, 10, 5)});
    fulfil(id, 4);
    const cs::StoredDocument r = cs::LoadDocument(dm(), cs::GenerateDocumentFromOrder(dm(), id));
    EXPECT_EQ(r.header.type, 11);
    EXPECT_EQ(r.header.warehouseId, store_);
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_EQ(r.lines[0].quantity, 6);
    EXPECT_EQ(r.lines[0].amount, 30);
}

TEST_P(OrderGenerationTest, AnUnapprovedOrderGeneratesNothingNotEvenANumber)
{
    const int id = order(cs::OrderKind::Sales, {line(bolt_, 10, 5)}, false);
    EXPECT_EQ(ErrorOf([&] { cs::GenerateDocumentFromOrder(dm(), id); }), ErrorText(QStringLiteral("包括了没有审核的订单，不能保存")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl")), 0);
    cs::ApproveOrder(dm(), id);
    const cs::StoredDocument d = cs::LoadDocument(dm(), cs::GenerateDocumentFromOrder(dm(), id));
    EXPECT_TRUE(d.header.number.endsWith(QStringLiteral("001"))) << d.header.number.toStdString();
}

// A generated line holds what a clerk gets typing the same values into the
// document's grid: the quantity still open, the tax rate, then the float and
// base price of the customer's record (or the order's price without one) on
// a delivery, the order's price on a receipt. Before, a delivery kept
// quantity × price to 4 decimals past the amount mask ("amount mask 0":
// 10.05 where the grid shows 10) and copied the record's price excluding
// tax, which a record saved by the price screen leaves at 0.
TEST_P(OrderGenerationTest, GeneratedLinesAreTheLinesAClerkTypes)
{
    using F = cs::LineField;
    const struct {
        const char* name;
        cs::OrderKind kind;
        cs::LineMasks masks;
        bool record; // the customer has a price record of the item
        double taxRate, floatPercent, price, quantity;
    } cases[] = {
        {"delivery, default masks", cs::OrderKind::Sales, {}, true, 13, 0, 6, 4},
        {"delivery, amount mask 0", cs::OrderKind::Sales, {"0.00", "0"}, true, 13, 0, 3.35, 3},
        {"delivery, float and price mask", cs::OrderKind::Sales, {"0.00", "0.00"}, true, 13, 10, 2.345, 3},
        {"delivery, no record, amount mask 0", cs::OrderKind::Sales, {"0.00", "0"}, false, 13, 0, 3.35, 3},
        {"delivery, no record, no tax", cs::OrderKind::Sales, {"0.0", "0.0"}, false, 0, 0, 2.5, 7},
        {"receipt, tax", cs::OrderKind::Purchase, {}, false, 13, 0, 2.345, 3},
        {"receipt, other rate", cs::OrderKind::Purchase, {"0", "0"}, false, 6, 0, 7.77, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cs::Exec(dm(), QStringLiteral("delete from jc_khwpzl"));
        SetLineMasks(dm(), c.masks.price, c.masks.amount);
        const bool sales = c.kind == cs::OrderKind::Sales;
        if (c.record)
            NewPriceRecord(dm(), cs::PriceSide::Customer, customer_, bolt_, c.price, c.floatPercent, c.taxRate, QDate::currentDate());
        cs::OrderLine ordered = line(bolt_, c.quantity, c.price);
        ordered.taxRate = c.taxRate;
        ordered.priceExTax = cs::RoundHalfAway(c.price / (1 + c.taxRate / 100), 4);
        const int id = order(c.kind, {ordered});
        const cs::StoredDocument made = cs::LoadDocument(dm(), cs::GenerateDocumentFromOrder(dm(), id));
        ASSERT_EQ(made.lines.size(), 1);
        const cs::DocumentLine typed
            = sales ? TypedByClerk(21, c.masks,
                                   {{F::Quantity, c.quantity}, {F::TaxRate, c.taxRate}, {F::Discount, c.floatPercent}, {F::BasePrice, c.price}})
                    : TypedByClerk(11, c.masks, {{F::Quantity, c.quantity}, {F::TaxRate, c.taxRate}, {F::Price, c.price}});
        ExpectSameNumbers(made.lines[0], typed);
    }
}

TEST_P(OrderGenerationTest, RowsKeepWhatTheGridDoesNotShowAndProposePurchasePrices)
{
    cs::OrderLine linked = line(bolt_, 10, 5);
    linked.salesOrderLineId = 77;
    linked.bomId = 5;
    const int id = order(cs::OrderKind::Purchase, {linked}, false);
    const cs::StoredOrder stored = cs::LoadOrder(dm(), id);
    cs::DocumentDraft draft(code(cs::OrderKind::Purchase));
    draft.load(cs::StoredDocument{cs::DraftHeaderOf(stored.header), {}}, cs::OrderDraftRows(dm(), stored));
    ASSERT_EQ(draft.rowCount(), 1);
    EXPECT_EQ(draft.row(0).itemNo, QStringLiteral("A01"));
    draft.edit(0, cs::LineField::Quantity, 12);
    draft.appendRow(); // a blank row is no line
    const QVector<cs::OrderLine> lines = cs::OrderLinesOf(draft, stored);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].amount, 60);
    EXPECT_EQ(lines[0].salesOrderLineId, 77);
    EXPECT_EQ(lines[0].bomId, 5);

    // The supplier's latest order line of the item proposes price, rate and amount.
    cs::DraftRow row;
    cs::FillOrderRow(dm(), row, cs::OrderKind::Purchase, bolt_, supplier_, QDate::currentDate());
    EXPECT_EQ(row.line.price, 5);
    EXPECT_EQ(row.line.taxRate, 13);
    EXPECT_EQ(row.line.amount, 50);
    cs::DraftRow none;
    cs::FillOrderRow(dm(), none, cs::OrderKind::Purchase, nut_, supplier_, QDate::currentDate());
    EXPECT_EQ(none.line.price, 0);
}

TEST_P(OrderGenerationTest, LatestSalesOrderGivesNewRows)
{
    EXPECT_TRUE(cs::LatestSalesOrderRows(dm(), customer_).isEmpty());
    order(cs::OrderKind::Sales, {line(bolt_, 10, 5)});
    cs::OrderHeader h = cs::LoadOrder(dm(), order(cs::OrderKind::Sales, {line(nut_, 3, 8), line(bolt_, 1, 5)}, false)).header;
    h.date = h.date.addDays(-1); // the older of the two by date, though entered later
    cs::SaveOrder(dm(), h, {line(nut_, 3, 8)});
    const QVector<cs::DraftRow> rows = cs::LatestSalesOrderRows(dm(), customer_);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].line.itemId, bolt_);
    EXPECT_EQ(rows[0].line.autoid, 0);
    EXPECT_EQ(rows[0].line.amount, 50);
    EXPECT_EQ(rows[0].itemName, QStringLiteral("螺丝"));
}

TEST_P(OrderGenerationTest, PrintedOrderCarriesItsLinesAndTheCapitalAmount)
{
    for (const cs::OrderKind kind : {cs::OrderKind::Sales, cs::OrderKind::Purchase}) {
        const int id = order(kind, {line(bolt_, 10, 5), line(nut_, 3, 8)});
        const cs::DocumentPrint p = cs::OrderPrintData(dm(), id);
        EXPECT_EQ(p.templateName, kind == cs::OrderKind::Sales ? QStringLiteral("销售订单.rmf") : QStringLiteral("采购订单.rmf"));
        EXPECT_EQ(p.data.variables.value(QStringLiteral("大写金额")).toString(), QStringLiteral("柒拾肆元整"));
        const cs::RenderedReport r = cs::RenderTemplate(cs::LoadTemplate(p.templateName), p.data);
        EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(',').toStdString();
        QStringList texts;
        for (const auto& page : r.pages)
            for (const cs::PlacedItem& i : page)
                texts << i.text;
        EXPECT_TRUE(texts.contains(QStringLiteral("合计金额（大写）：柒拾肆元整")));
        EXPECT_TRUE(texts.contains(QStringLiteral("螺母")));
    }
    EXPECT_EQ(ErrorOf([&] { cs::OrderPrintData(dm(), 4711); }), ErrorText(QStringLiteral("单据不存在")));
}

CS_ON_EVERY_BACKEND(OrderGenerationTest);
