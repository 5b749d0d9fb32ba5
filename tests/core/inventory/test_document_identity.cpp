// What identifies a stored document, for every kind that has a number: saved
// again without a number it keeps its own and takes none from the counter;
// a number another document of its table has is refused (also when two
// clients save it at once); and a save never changes its kind.
#include "test_posting_fixture.h"

#include "core/money/Accounts.h"
#include "core/money/Settlements.h"
#include "core/money/Transfers.h"
#include "core/trade/InvoiceCommands.h"
#include "core/trade/OrderCommands.h"

#include "support/CompanyCheck.h"
#include "support/TwoClients.h"

#include <functional>

using namespace cs::test;

// Runs each identity check over every kind of numbered document. Each kind carries its table and a
// save function, so one loop covers stock documents, orders, invoices, receipts, payments and
// transfers.
class DocumentIdentityTest : public PostingTest {
protected:
    void SetUp() override
    {
        // The base fixture must set up first. It provides dm() and the parties, item and warehouse
        // that the kinds' saves use.
        PostingTest::SetUp();
        // A skipped test stops here, so no account is saved on a backend that does not run.
        if (IsSkipped())
            return;
        // The bank account carries each settlement's single line. Transfers move 50 from bank_ to
        // cash_.
        bank_ = cs::SaveAccount(dm(), 0, QStringLiteral("工商银行"));
        cash_ = cs::SaveAccount(dm(), 0, QStringLiteral("现金"));
    }

    // One kind: its table, and its save of a document with this number
    // ("" for none), new (id 0) or stored.
    struct Kind {
        const char* name;
        const char* table;
        // Called with an empty number, the store picks one; called with id 0, the save creates a
        // new document. It returns the id of the stored document.
        std::function<int(Tdm&, const QString& number, int id)> save;
    };
    // Builds the list afresh at each call. The lambdas capture this, so they read the fixture's
    // ids when they run.
    QVector<Kind> kinds()
    {
        const QDate day(2024, 3, 5);
        // Receipts (kind 31 to the customer) and payments (kind 32 from the supplier) differ only
        // in kind and party. Both go to table sfd with one line of 100 on the bank account.
        const auto settlement = [=, this](int kind, int party) {
            return [=, this](Tdm& dm, const QString& number, int id) {
                cs::SettlementDraft d;
                d.id = id;
                d.kind = kind;
                d.partyId = party;
                d.number = number;
                d.date = day;
                d.lines = {{bank_, 100, {}}};
                return cs::SaveSettlement(dm, d, false);
            };
        };
        // The order of entries matters. The last test takes the fifth, the payment, by index, and
        // the race test skips it by name.
        return {
            {"stock document", "dbjl",
             [=, this](Tdm& dm, const QString& number, int id) {
                 cs::DocumentHeader h = NewHeader(11, day, supplier_, store_, number);
                 h.id = id;
                 return cs::SaveDocument(dm, h, {PlainLine(item_, 1, 5)});
             }},
            {"order", "xs_dd",
             [=, this](Tdm& dm, const QString& number, int id) {
                 cs::OrderHeader h;
                 h.id = id;
                 h.partyId = customer_;
                 h.date = day;
                 h.dueDate = day.addDays(5);
                 h.currency = QStringLiteral("RMB");
                 h.number = number;
                 cs::OrderLine l;
                 l.itemId = item_;
                 l.quantity = 1;
                 l.price = l.amount = 5;
                 return cs::SaveOrder(dm, h, {l});
             }},
            {"invoice", "KP",
             [=, this](Tdm& dm, const QString& number, int id) {
                 cs::InvoiceLine l;
                 l.itemId = item_;
                 l.quantity = 1;
                 l.price = l.priceExTax = l.amount = 5;
                 // The second field is the sales flag, which the kind-change test turns to false
                 // and reads back through header.sales.
                 return cs::SaveInvoice(dm, {id, true, customer_, day, number, {}, 0}, {l});
             }},
            {"receipt", "sfd", settlement(31, customer_)},
            {"payment", "sfd", settlement(32, supplier_)},
            {"transfer", "ql_txzz",
             [=, this](Tdm& dm, const QString& number, int id) {
                 cs::TransferDraft d;
                 d.id = id;
                 d.number = number;
                 d.date = day;
                 d.amount = 50;
                 d.fromAccount = bank_;
                 d.toAccount = cash_;
                 return cs::SaveTransfer(dm, d, false);
             }},
        };
    }
    QString numberOf(const Kind& k, int id)
    {
        // The table name comes from the kind's literal. The document's id is bound as a parameter.
        return cs::Scalar(dm(), QStringLiteral("select djbh from %1 where ID = ?").arg(QLatin1String(k.table)), {id}).toString();
    }
    // Counts every row of the kind's table, to show that a refused save added none.
    int rows(const Kind& k) { return count(QStringLiteral("select count(*) from %1").arg(QLatin1String(k.table))); }

    int bank_ = 0, cash_ = 0;
};

// A kind saved new without a number gets the counter's next one. For example, if it ends "001",
// saving it again by id must keep that number and the next new document must end "002". Anything
// else would mean the second save drew a number.
TEST_P(DocumentIdentityTest, SavedAgainWithoutANumberADocumentKeepsItsOwnAndTakesNone)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const int id = k.save(dm(), QString(), 0);
        const QString number = numberOf(k, id);
        ASSERT_TRUE(number.endsWith(QStringLiteral("001"))) << number.toStdString();
        EXPECT_EQ(k.save(dm(), QString(), id), id);
        EXPECT_EQ(numberOf(k, id), number);
        // The next new document follows it: the save drew no number.
        const QString next = numberOf(k, k.save(dm(), QString(), 0));
        // The number minus its last three digits is the counter's prefix. The test takes the
        // three-digit tail as given and does not derive it.
        EXPECT_EQ(next, number.left(number.size() - 3) + QStringLiteral("002"));
        // A number given is taken.
        EXPECT_EQ(k.save(dm(), QStringLiteral("N-%1").arg(QLatin1String(k.name)), id), id);
        EXPECT_EQ(numberOf(k, id), QStringLiteral("N-%1").arg(QLatin1String(k.name)));
    }
}

// Each kind gets numbers no other kind uses: DUPn-A and DUPn-B, where n is the kind's place. The
// receipt is fourth, so its taken number is DUP4-A.
TEST_P(DocumentIdentityTest, ANumberAnotherDocumentOfTheTableHasIsRefused)
{
    int n = 0;
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const QString taken = QStringLiteral("DUP%1-A").arg(++n), own = QStringLiteral("DUP%1-B").arg(n);
        const int first = k.save(dm(), taken, 0);
        const int second = k.save(dm(), own, 0);
        const int before = rows(k);
        const QString refusal = ErrorText(QStringLiteral("单据编号 %1 已经存在，不能保存").arg(taken));
        // Refused both as a new document and when a stored one tries to take it. Both give the
        // same message.
        EXPECT_EQ(ErrorOf([&] { k.save(dm(), taken, 0); }), refusal);
        EXPECT_EQ(ErrorOf([&] { k.save(dm(), taken, second); }), refusal);
        // A refused new save leaves the table as it was, and the refused save of the second
        // document keeps its number.
        EXPECT_EQ(rows(k), before);
        EXPECT_EQ(numberOf(k, second), own);
        // Its own number is no other document's.
        EXPECT_EQ(k.save(dm(), taken, first), first);
    }
    // Receipts and payments share one table, and "调阅单据" finds either by number.
    const Kind payment = kinds()[4];
    // DUP4-A belongs to the receipt. The payment is refused because both kinds keep their numbers
    // in sfd.
    EXPECT_EQ(ErrorOf([&] { payment.save(dm(), QStringLiteral("DUP4-A"), 0); }),
              ErrorText(QStringLiteral("单据编号 DUP4-A 已经存在，不能保存")));
}

// Two clients save documents of one number at once: the writer lock lets one
// through and the other finds its number taken.
TEST_P(DocumentIdentityTest, TwoClientsSavingOneNumberTogetherStoreItOnce)
{
    for (const Kind& k : kinds()) {
        // Payments share sfd with receipts, whose RACE- numbers are already stored. Racing them
        // too would make the per-table counts below exceed kTries.
        if (QLatin1String(k.name) == QLatin1String("payment"))
            continue; // the receipt's table
        SCOPED_TRACE(k.name);
        constexpr int kTries = 4;
        // Each try saves the number RACE-i on a client's own connection. A refusal whose text
        // holds 已经存在 is the expected outcome for the client that loses.
        const TwoClientsResult race = RunTwoClients(
            config_, kTries, [&](Tdm& conn, int i) { k.save(conn, QStringLiteral("RACE-%1").arg(i), 0); }, QStringLiteral("已经存在"));
        EXPECT_TRUE(race.unexpected[0].isEmpty()) << race.unexpected[0].toStdString();
        EXPECT_TRUE(race.unexpected[1].isEmpty()) << race.unexpected[1].toStdString();
        EXPECT_EQ(race.done, kTries);
        // Distinct numbers and rows both equal kTries, so each raced number is stored exactly once
        // and no try was lost.
        EXPECT_EQ(count(QStringLiteral("select count(distinct djbh) from %1 where djbh like 'RACE-%'").arg(QLatin1String(k.table))),
                  kTries);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where djbh like 'RACE-%'").arg(QLatin1String(k.table))), kTries);
    }
    // After the races, the company's consistency checks must find nothing.
    ExpectCompanyChecksClean(dm());
}

// Saved again as another kind, a document would leave its lines, ledger
// rows and number counted under the kind it was.
TEST_P(DocumentIdentityTest, ASaveNeverChangesTheKindOfAStoredDocument)
{
    const QDate day(2024, 3, 5);
    const int receiptDoc = save(11, day, {PlainLine(item_, 1, 5)});
    cs::OrderHeader order;
    order.partyId = customer_;
    order.date = day;
    order.dueDate = day;
    order.currency = QStringLiteral("RMB");
    cs::OrderLine orderLine;
    orderLine.itemId = item_;
    orderLine.quantity = 1;
    const int orderId = cs::SaveOrder(dm(), order, {orderLine});
    cs::InvoiceLine invoiceLine;
    invoiceLine.itemId = item_;
    invoiceLine.quantity = 1;
    invoiceLine.price = invoiceLine.amount = 5;
    const int invoice = cs::SaveInvoice(dm(), {0, true, customer_, day, {}, {}, 0}, {invoiceLine});
    cs::SettlementDraft money;
    money.partyId = customer_;
    money.date = day;
    money.lines = {{bank_, 100, {}}};
    const int receipt = cs::SaveSettlement(dm(), money, false);

    // Each change resaves a stored document by id under another kind. Each must fail with
    // 单据类型不能更改, and the checks after the loop show nothing was written.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"purchase receipt saved as a delivery",
         [&] {
             cs::DocumentHeader h = NewHeader(21, day, customer_, store_, {});
             h.id = receiptDoc;
             cs::SaveDocument(dm(), h, {PlainLine(item_, 1, 5)});
         }},
        {"sales order saved as a purchase order",
         [&] {
             cs::OrderHeader h = cs::LoadOrder(dm(), orderId).header;
             // The order was loaded as a sales order, and only its type is switched.
             h.type = code(cs::OrderKind::Purchase);
             cs::SaveOrder(dm(), h, {orderLine});
         }},
        {"sales invoice saved as a purchase invoice",
         [&] {
             cs::SaveInvoice(dm(), {invoice, false, customer_, day, {}, {}, 0}, {invoiceLine});
         }},
        {"receipt saved as a payment",
         [&] {
             cs::SettlementDraft d = money;
             d.id = receipt;
             // Kind 32 is a payment; the stored document was saved as a receipt (31).
             d.kind = 32;
             cs::SaveSettlement(dm(), d, false);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ErrorOf(change), ErrorText(QStringLiteral("单据类型不能更改")));
    }
    // The receipt keeps type 11 and its single line, so the refused delivery save replaced no
    // lines.
    EXPECT_EQ(count(QStringLiteral("select DJLX from dbjl where ID = ?"), {receiptDoc}), 11);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where sub_id = ?"), {receiptDoc}), 1);
    // The order was saved without a type and is stored as 1. The refused purchase save left it so.
    EXPECT_EQ(count(QStringLiteral("select djlx from xs_dd where ID = ?"), {orderId}), 1);
    EXPECT_TRUE(cs::LoadInvoice(dm(), invoice).header.sales);
    EXPECT_EQ(cs::LoadSettlement(dm(), receipt).kind, 31);
}

// Runs every test of the fixture once per database backend.
CS_ON_EVERY_BACKEND(DocumentIdentityTest);
