// What the document screens read while a document is typed (the quick pick,
// open order lines, returnable delivery lines) and the save of a draft whose
// rows name their items by text.
#include "test_posting_fixture.h"

#include "core/entities/TJC_WPINFO.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/inventory/DocumentEntry.h"
#include "core/inventory/DraftCommands.h"
#include "core/system/Operators.h"
#include "core/trade/OrderCommands.h"
#include "support/TestOperator.h"
#include "support/TypedLines.h"

#include <memory>

using namespace cs::test;

namespace {

class DocumentEntryTest : public PostingTest {
protected:
    // An item held for a party (region = its name).
    int heldItem(const QString& number, const QString& name, const QString& model, const QString& region, bool stopped = false)
    {
        cs::ItemCard card;
        card.number = number;
        card.name = name;
        card.model = model;
        card.region = region;
        card.stopped = stopped;
        card.parentCode = cs::Scalar(dm(), QStringLiteral("select WP_CCBM from jc_wpinfo where WP_MC = ?"), {region}).toString();
        return cs::SaveItem(dm(), card);
    }
    QStringList numbers(const cs::DataSet& ds)
    {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.value(r, QStringLiteral("wp_no")).toString();
        return out;
    }
    // A receipt draft of one row typed by name and model, no item chosen.
    cs::DocumentDraft typedReceipt(const QString& number)
    {
        cs::DocumentDraft draft(11);
        draft.header = header(11, QDate(2024, 3, 1));
        draft.header.number = number;
        const int r = draft.appendRow();
        cs::DraftRow& row = draft.editRow(r);
        row.itemName = QStringLiteral("垫圈");
        row.model = QStringLiteral("M8");
        row.unit = QStringLiteral("个");
        draft.edit(r, cs::LineField::Quantity, 5);
        draft.edit(r, cs::LineField::BasePrice, 2);
        return draft;
    }
};

TEST_P(DocumentEntryTest, QuickPickOffersThePartysItemsByAnyTextInAnyCase)
{
    const QString mine = QStringLiteral("供应商甲");
    heldItem(QStringLiteral("G01"), QStringLiteral("螺栓"), QStringLiteral("m10x40"), mine);
    heldItem(QStringLiteral("G02"), QStringLiteral("螺母"), QStringLiteral("M10"), mine);
    heldItem(QStringLiteral("G03"), QStringLiteral("螺钉"), {}, mine, true); // stopped
    heldItem(QStringLiteral("K01"), QStringLiteral("螺栓"), {}, QStringLiteral("客户乙"));
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"g0", {"G01", "G02"}},  // number, lower case
        {"螺", {"G01", "G02"}},  // name; the stopped item and the customer's are not offered
        {"M10", {"G01", "G02"}}, // model, whatever case it was stored in
        {"lm", {"G02"}},         // mnemonic of 螺母
        {"X", {"G01"}},          {"无", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(numbers(cs::QuickPickItems(dm(), QString::fromUtf8(c.typed), mine)), c.found);
    }
    // Purchase returns take any item of the text.
    EXPECT_EQ(numbers(cs::QuickPickItems(dm(), QStringLiteral("螺栓"), mine, true)).size(), 2);
}

TEST_P(DocumentEntryTest, ItemTypedByNameIsCreatedUnderTheSupplierOnceAndThenReused)
{
    SetOption(dm(), 22, false); // the coupling of parties and items is on
    const int first = cs::SaveDraft(dm(), typedReceipt(QStringLiteral("R1")), false, false);
    const int second = cs::SaveDraft(dm(), typedReceipt(QStringLiteral("R2")), false, false);
    const int item = count(QStringLiteral("select sub_wpid from dbjlsub where sub_id = ?"), {first});
    EXPECT_GT(item, 0);
    EXPECT_EQ(count(QStringLiteral("select sub_wpid from dbjlsub where sub_id = ?"), {second}), item);
    TJC_WPINFO created(dm());
    ASSERT_TRUE(created.LoadById(item));
    EXPECT_EQ(created.wp_qy(), QStringLiteral("供应商甲"));
    EXPECT_EQ(created.WP_XH(), QStringLiteral("M8"));
    EXPECT_EQ(created.wp_sx(), QStringLiteral("外购件"));
    const QString category
        = cs::Scalar(dm(), QStringLiteral("select WP_CCBM from jc_wpinfo where WP_MC = ?"), {QStringLiteral("供应商甲")}).toString();
    EXPECT_EQ(created.WP_SJBM(), category);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_MC = ?"), {QStringLiteral("垫圈")}), 1);
}

TEST_P(DocumentEntryTest, ARefusedSaveCreatesNoItem)
{
    SetOption(dm(), 22, false);
    cs::DocumentDraft draft = typedReceipt(QStringLiteral("R1"));
    draft.header.number = QStringLiteral("R0");
    cs::SaveDraft(dm(), draft, false, false);
    draft.header.id = 0; // the same number again: the header's save refuses it
    EXPECT_FALSE(ErrorOf([&] { cs::SaveDraft(dm(), draft, false, false); }).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_MC = ?"), {QStringLiteral("垫圈")}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl")), 1);
}

TEST_P(DocumentEntryTest, OpenOrderLineProposesItsOutstandingQuantity)
{
    cs::OrderHeader order;
    order.type = 1;
    order.partyId = customer_;
    order.date = order.dueDate = QDate(2024, 3, 1);
    order.currency = QStringLiteral("RMB");
    cs::OrderLine line;
    line.itemId = item_;
    line.quantity = 10;
    line.price = 7;
    line.amount = 70;
    cs::SaveOrder(dm(), order, {line}, cs::AfterSave::Approve);
    cs::Exec(dm(), QStringLiteral("update xs_ddsub set SUB_FHSL = 6, SUB_THSL = 1"));

    const cs::DataSet lines = cs::OpenOrderLines(dm(), 1, customer_);
    ASSERT_EQ(lines.recordCount(), 1);
    const cs::DraftRow row = cs::DeliveryRowFromOrderLine(dm(), lines, 0, customer_, QDate(2024, 3, 2));
    EXPECT_EQ(row.line.quantity, 5);
    EXPECT_EQ(row.itemName, QStringLiteral("螺丝"));
    EXPECT_EQ(cs::OpenOrderLines(dm(), 2, 0).recordCount(), 0); // no purchase order is open
    EXPECT_EQ(cs::PartiesWithOpenOrders(dm(), 1).recordCount(), 1);

    // A return typed with option 17 on takes the same open line.
    cs::DraftRow back;
    back.line.itemId = item_;
    ASSERT_TRUE(cs::LinkReturnToOpenOrder(dm(), back, customer_));
    EXPECT_EQ(back.line.orderLineId, lines.value(0, QStringLiteral("AUTOID")).toInt());
    // As the return's grid types the order's quantity, rate and price: the
    // price excluding tax follows the price (the copy took the order's 0).
    using F = cs::LineField;
    ExpectSameNumbers(back.line, TypedByClerk(22, {}, {{F::Quantity, 5}, {F::TaxRate, 0}, {F::Price, 7}}));
}

TEST_P(DocumentEntryTest, ARestrictedClerkSeesHisWarehousesAndThoseOfTheDocument)
{
    cs::OperatorCard card;
    card.code = QStringLiteral("07");
    card.name = QStringLiteral("库管");
    card.listRestricted = true;
    const int clerk = cs::SaveOperator(dm(), card);
    cs::AddListRestrictions(dm(), clerk, QStringLiteral("仓库"), {{QStringLiteral("02"), QStringLiteral("门市"), {}, shop_}});
    const auto op = cs::Authenticate(dm(), QStringLiteral("库管"), QString());
    ASSERT_TRUE(op);
    const auto names = [&](int documentId) {
        const cs::DataSet ds = cs::DocumentWarehouses(dm(), op.get(), documentId);
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.value(r, QStringLiteral("ck_mc")).toString();
        return out;
    };
    EXPECT_EQ(names(0), QStringList{QStringLiteral("门市")});
    const int receipt = post(11, QDate(2024, 3, 1), {line(item_, 1, 1, store_)});
    EXPECT_EQ(names(receipt), (QStringList{QStringLiteral("总仓"), QStringLiteral("门市")}));
    EXPECT_EQ(cs::DocumentWarehouses(dm(), nullptr, 0).recordCount(), 2); // no restriction
}

TEST_P(DocumentEntryTest, ReturnableDeliveryLineProposesWhatIsLeft)
{
    post(11, QDate(2024, 3, 1), {line(item_, 20, 5)});
    const int delivery = post(21, QDate(2024, 3, 2), {line(item_, 8, 9)});
    const int deliveryLine = count(QStringLiteral("select autoid from dbjlsub where sub_id = ?"), {delivery});
    cs::DocumentLine back = line(item_, 3, 9);
    back.orderId = delivery;
    back.linkedLineId = deliveryLine;
    post(22, QDate(2024, 3, 3), {back});

    const cs::DataSet lines = cs::ReturnableDeliveryLines(dm(), customer_, QStringLiteral("螺"));
    ASSERT_EQ(lines.recordCount(), 1);
    const cs::DraftRow row = cs::ReturnRowFromDeliveryLine(lines, 0);
    EXPECT_EQ(row.line.quantity, 5);
    EXPECT_EQ(row.line.linkedLineId, deliveryLine);
    EXPECT_EQ(row.line.orderId, delivery);
    EXPECT_DOUBLE_EQ(row.line.amount, 50.85); // 5 at 10.17 (9 and 13 % tax)
    EXPECT_EQ(cs::ReturnableDeliveryLines(dm(), customer_, QStringLiteral("无此物")).recordCount(), 0);

    cs::DraftRow typed;
    typed.line.itemId = item_;
    ASSERT_TRUE(cs::LinkReturnToLatestDelivery(dm(), typed, customer_));
    EXPECT_EQ(typed.line.linkedLineId, deliveryLine);
    EXPECT_DOUBLE_EQ(typed.line.price, 10.17);
}

// A return row made from a delivery line is the row a clerk gets typing the
// returnable quantity and the delivery's rate, float, base price and price
// into the return's grid: the return's arithmetic (4 decimals, no masks)
// gives its amount and price excluding tax. Before, the row copied the
// delivery's price excluding tax, rounded through the delivery's mask
// ("0.0": 2.0 where the return's grid gives 2.0354).
TEST_P(DocumentEntryTest, ReturnRowsFromDeliveriesAreTheRowsAClerkTypes)
{
    using F = cs::LineField;
    const struct {
        const char* name;
        cs::LineMasks masks; // of the delivery
        double taxRate, floatPercent, basePrice, quantity;
    } cases[] = {
        {"X1", {"0.0", "0.0"}, 13, 0, 2.345, 3},
        {"X2", {"0.00", "0"}, 13, 10, 2.345, 3},
        {"X3", {"0.00", "0.00"}, 0, -5, 10, 2},
        {"X4", {"0", "0"}, 6, 12.5, 7.77, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const int item = NewItem(dm(), name, name);
        post(11, QDate(2024, 3, 1), {line(item, 20, 5)});
        cs::DocumentDraft delivery(21, c.masks);
        delivery.header = header(21, QDate(2024, 3, 2));
        cs::DraftRow row;
        cs::FillRowFromItem(dm(), row, item, false);
        const int at = delivery.appendRow(row);
        delivery.type(at, {.quantity = c.quantity, .taxRate = c.taxRate, .discount = c.floatPercent, .basePrice = c.basePrice});
        cs::SaveDraft(dm(), delivery, true, true);
        const double delivered = delivery.row(at).line.price;
        const cs::DocumentLine typed = TypedByClerk(22, {},
                                                    {{F::Quantity, c.quantity},
                                                     {F::TaxRate, c.taxRate},
                                                     {F::Discount, c.floatPercent},
                                                     {F::BasePrice, c.basePrice},
                                                     {F::Price, delivered}});

        const cs::DataSet lines = cs::ReturnableDeliveryLines(dm(), customer_, name);
        ASSERT_EQ(lines.recordCount(), 1);
        ExpectSameNumbers(cs::ReturnRowFromDeliveryLine(lines, 0).line, typed);
        // A return row typed with the item links itself to the same line,
        // with the prices typed after the clerk's quantity.
        cs::DraftRow linked;
        linked.line.itemId = item;
        linked.line.quantity = c.quantity;
        ASSERT_TRUE(cs::LinkReturnToLatestDelivery(dm(), linked, customer_));
        ExpectSameNumbers(linked.line, typed);
    }
}

// A purchase line priced from the supplier's record is the line a clerk
// gets typing the quantity, the record's rate, discount factor and base
// price. Before, the price excluding tax was copied from the record, where
// the price screen leaves it at 0.
TEST_P(DocumentEntryTest, PurchasePriceProposalsAreTheLinesAClerkTypes)
{
    using F = cs::LineField;
    const struct {
        double basePrice, factor, taxRate, quantity;
    } cases[] = {{10, 0.9, 13, 4}, {2.345, 1, 13, 3}, {7.77, 0.75, 6, 1.5}, {5, 0, 0, 2}};
    // Supplier prices are kept by an operator with the right to.
    ASSERT_TRUE(LogIn(dm(), QStringLiteral("管理员")));
    const std::shared_ptr<void> logOut(nullptr, [](void*) { cs::SetCurrentOperator(nullptr); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.basePrice);
        cs::Exec(dm(), QStringLiteral("delete from JC_KHWPZL"));
        NewPriceRecord(dm(), cs::PriceSide::Supplier, supplier_, item_, c.basePrice, c.factor, c.taxRate, QDate(2024, 3, 1));
        cs::DraftRow row;
        row.line.itemId = item_;
        row.line.quantity = c.quantity;
        cs::ProposePurchasePrice(dm(), row, supplier_, QDate(2024, 3, 2), false);
        ExpectSameNumbers(row.line, TypedByClerk(11, {},
                                                 {{F::Quantity, c.quantity},
                                                  {F::TaxRate, c.taxRate},
                                                  {F::Discount, c.factor == 0 ? 1 : c.factor},
                                                  {F::BasePrice, c.basePrice}}));
    }
}

} // namespace

CS_ON_EVERY_BACKEND(DocumentEntryTest);
