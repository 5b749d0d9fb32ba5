// The rows a typed code names: tree rows with their category mark, documents
// and lines by number and key, orders of the right kind, and 0 (or an empty
// text) for anything that does not exist.
#include "core/db/Sql.h"
#include "core/money/Accounts.h"
#include "core/system/CodeLookups.h"
#include "core/trade/InvoiceCommands.h"
#include "core/trade/OrderCommands.h"
#include "support/CompanyDb.h"
#include "support/Days.h"
#include "support/MasterData.h"
#include "support/PostedDocuments.h"

using namespace cs::test;

// Adds a helper that saves a one-line order of a given kind. The tests pair kind 1 with a customer
// and kind 2 with a supplier.
class CodeLookupTest : public CompanyTest {
protected:
    // The order is dated 1 March and due 10 March, with one line of quantity 2. The helper returns
    // the id that SaveOrder gives back.
    int orderOf(int type, int party, int item, const QString& number)
    {
        cs::OrderHeader h;
        h.type = type;
        h.partyId = party;
        h.date = day(3, 1);
        h.dueDate = day(3, 10);
        h.number = number;
        h.currency = QStringLiteral("RMB");
        cs::OrderLine l;
        l.itemId = item;
        l.quantity = 2;
        l.price = l.priceExTax = l.amount = 5;
        return cs::SaveOrder(dm(), h, {l});
    }
};

// Parties and items are found by number, and a number that belongs to a parent comes back with
// category set. A number that matches nothing gives id 0 and no mark.
TEST_P(CodeLookupTest, TreeRowsWarehousesAndAccounts)
{
    const int group = NewParty(dm(), QStringLiteral("华东客户"), QStringLiteral("K"));
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"), {.parentCode = PartyCode(dm(), group)});
    const int tools = NewItem(dm(), QStringLiteral("工具"), QStringLiteral("01"));
    const int hammer = NewItem(dm(), QStringLiteral("锤子"), QStringLiteral("0101"), {.parentCode = ItemCode(dm(), tools)});
    const int store = NewWarehouse(dm(), QStringLiteral("01"), QStringLiteral("总仓"));
    const int cash = cs::SaveAccount(dm(), 0, QStringLiteral("现金箱"));
    // NewParty is given no number here, so each party's number is read back from jc_dwinfo.
    const auto numberOf = [&](int party) {
        return cs::Scalar(dm(), QStringLiteral("select dw_no from jc_dwinfo where ID = ?"), {party}).toString();
    };

    struct Case {
        const char* what;
        cs::CodedRow found;
        int id;
        bool category;
    };
    const Case cases[] = {
        {"a party", cs::PartyByNumber(dm(), numberOf(customer)), customer, false},
        {"a party category", cs::PartyByNumber(dm(), numberOf(group)), group, true},
        {"an item", cs::ItemByNumber(dm(), QStringLiteral("0101")), hammer, false},
        {"an item category", cs::ItemByNumber(dm(), QStringLiteral("01")), tools, true},
        {"an unknown item", cs::ItemByNumber(dm(), QStringLiteral("0102")), 0, false},
        {"an item number asked of the parties", cs::PartyByNumber(dm(), QStringLiteral("0101")), 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.found.id, c.id) << c.what;
        EXPECT_EQ(c.found.category, c.category) << c.what;
    }
    EXPECT_EQ(cs::WarehouseByNumber(dm(), QStringLiteral("01")), store);
    // Warehouse numbers must match exactly, so "1" does not find "01". Account names must also
    // match whole, so "现金" does not find "现金箱".
    EXPECT_EQ(cs::WarehouseByNumber(dm(), QStringLiteral("1")), 0);
    EXPECT_EQ(cs::AccountByName(dm(), QStringLiteral("现金箱")), cash);
    EXPECT_EQ(cs::AccountByName(dm(), QStringLiteral("现金")), 0);
}

TEST_P(CodeLookupTest, DocumentsLinesOrdersAndInvoices)
{
    const int supplier = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int store = NewWarehouse(dm(), QStringLiteral("01"), QStringLiteral("总仓"));
    const int bolt = NewItem(dm(), QStringLiteral("螺栓"), QStringLiteral("A01"));
    const int nut = NewItem(dm(), QStringLiteral("螺母"), QStringLiteral("A02"));

    // Receipt RK-1 has two bolt lines (4 and 6) with a nut line between them, so the bolt's lines
    // are not next to each other.
    const int receipt = cs::SaveAndPostDocument(dm(), NewHeader(11, day(3, 1), supplier, store, QStringLiteral("RK-1")),
                                                {PlainLine(bolt, 4, 2), PlainLine(nut, 1, 1), PlainLine(bolt, 6, 2)});
    EXPECT_EQ(cs::StockDocumentByNumber(dm(), QStringLiteral("RK-1")), receipt);
    EXPECT_EQ(cs::StockDocumentByNumber(dm(), QStringLiteral("RK-2")), 0);
    EXPECT_EQ(cs::StockDocumentNumber(dm(), receipt), QStringLiteral("RK-1"));
    // An id with no document gives an empty number.
    EXPECT_EQ(cs::StockDocumentNumber(dm(), receipt + 100), QString());

    // Finds a line's key by document, item and quantity. The quantities 4 and 6 tell the two bolt
    // lines apart.
    const auto lineOf = [&](int item, double quantity) {
        return cs::Scalar(dm(), QStringLiteral("select autoid from dbjlsub where sub_id = ? and sub_wpid = ? and sub_wpsl = ?"),
                          {receipt, item, quantity})
            .toInt();
    };
    const int first = lineOf(bolt, 4), second = lineOf(bolt, 6);
    const cs::StockLineRef ref = cs::StockLineByKey(dm(), second);
    EXPECT_EQ(ref.documentId, receipt);
    EXPECT_EQ(ref.type, 11);
    EXPECT_EQ(ref.itemId, bolt);
    EXPECT_EQ(ref.documentNumber, QStringLiteral("RK-1"));
    EXPECT_EQ(cs::StockLineByKey(dm(), second + 100).documentId, 0);

    // The bolt's first line in grid order, until it is invoiced in full.
    EXPECT_EQ(cs::LineToInvoice(dm(), QStringLiteral("RK-1"), bolt), first);
    // Setting sub_kpsl equal to sub_wpsl marks the first line as fully invoiced, so the lookup
    // moves on to the second.
    cs::Exec(dm(), QStringLiteral("update dbjlsub set sub_kpsl = sub_wpsl where autoid = ?"), {first});
    EXPECT_EQ(cs::LineToInvoice(dm(), QStringLiteral("RK-1"), bolt), second);
    cs::Exec(dm(), QStringLiteral("update dbjlsub set sub_kpsl = sub_wpsl where autoid = ?"), {second});
    EXPECT_EQ(cs::LineToInvoice(dm(), QStringLiteral("RK-1"), bolt), first) << "all invoiced: the first line again";
    // A party id passed as the item matches no line on the document.
    EXPECT_EQ(cs::LineToInvoice(dm(), QStringLiteral("RK-1"), customer), 0);

    // An order is found by its number within its kind only.
    const int sales = orderOf(1, customer, bolt, QStringLiteral("DD-1"));
    const int purchase = orderOf(2, supplier, bolt, QStringLiteral("CG-1"));
    EXPECT_EQ(cs::OrderByNumber(dm(), QStringLiteral("DD-1"), 1), sales);
    EXPECT_EQ(cs::OrderByNumber(dm(), QStringLiteral("CG-1"), 2), purchase);
    // DD-1 looked up as kind 2 finds nothing, although it exists as kind 1.
    EXPECT_EQ(cs::OrderByNumber(dm(), QStringLiteral("DD-1"), 2), 0);
    EXPECT_EQ(cs::OrderType(dm(), purchase), 2);
    EXPECT_EQ(cs::OrderType(dm(), purchase + 100), 0);
    // Order lines live in xs_ddsub, keyed by AUTOID and tied to their order through SUB_FID.
    const int orderLine = cs::Scalar(dm(), QStringLiteral("select AUTOID from xs_ddsub where SUB_FID = ?"), {purchase}).toInt();
    const cs::OrderLineRef order = cs::OrderLineByKey(dm(), orderLine);
    EXPECT_EQ(order.orderId, purchase);
    EXPECT_EQ(order.orderNumber, QStringLiteral("CG-1"));
    EXPECT_EQ(cs::OrderLineByKey(dm(), orderLine + 100).orderId, 0);

    // A purchase invoice (sales false) with one nut line is enough to give the lookup a number to
    // return.
    cs::InvoiceHeader invoice;
    invoice.sales = false;
    invoice.partyId = supplier;
    invoice.date = day(3, 2);
    invoice.number = QStringLiteral("KP-1");
    cs::InvoiceLine free;
    free.itemId = nut;
    free.quantity = 1;
    free.price = free.priceExTax = free.amount = 1;
    const int kp = cs::SaveInvoice(dm(), invoice, {free});
    EXPECT_EQ(cs::InvoiceNumber(dm(), kp), QStringLiteral("KP-1"));
    EXPECT_EQ(cs::InvoiceNumber(dm(), kp + 100), QString());
}

CS_ON_EVERY_BACKEND(CodeLookupTest);
