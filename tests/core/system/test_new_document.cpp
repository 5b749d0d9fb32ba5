// Preparing a new document: the counter each kind draws from, the date, the
// maker and the header defaults.
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/system/NewDocument.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/Session.h"
#include "support/CompanyDb.h"

using namespace cs::test;
using cs::DocumentKind;

// Runs each test with the session's operator name set to a known value, so the maker field of a
// prepared header can be compared, and puts back whatever name was there before.
class NewDocumentTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The session outlives this test, so the name it held is kept here and restored in
        // TearDown rather than left as 张三 for later tests.
        savedOperator_ = cs::CurrentSession().operatorName;
        cs::CurrentSession().operatorName = QStringLiteral("张三");
    }
    void TearDown() override
    {
        // Restoring before the base TearDown leaves the session as the test found it.
        cs::CurrentSession().operatorName = savedOperator_;
        CompanyTest::TearDown();
    }

    // Earlier orders and documents whose warehouses a new document takes over.
    // The order and document tables come with the trade and stock areas; until
    // then a stand-in with the columns the look-up reads takes their place.
    void recordEarlierDocuments()
    {
        // Each table is created only when the catalogue has no entry for it, so the same seeding
        // works whether or not the schema already carries the real table.
        if (cs::CatalogTable(dm(), QStringLiteral("xs_dd")).isEmpty())
            cs::Exec(dm(), QStringLiteral("create table xs_dd (id integer, djlx integer, ckid integer, djrq date)"));
        if (cs::CatalogTable(dm(), QStringLiteral("dbjl")).isEmpty())
            cs::Exec(dm(), QStringLiteral("create table dbjl (id integer, djlx integer, ckid integer)"));
        cs::ForgetCatalog(dm());
        // Two orders of different types: the type 2 row is the older one, yet the purchase order
        // expects its warehouse 102. So the look-up filters by type before picking a row, and the
        // newer type 1 row with 101 must be passed over.
        const struct {
            int id, type, warehouse;
            QDate date;
        } orders[] = {
            {1, 2, 102, QDate(2024, 3, 1)}, {2, 1, 101, QDate(2024, 3, 9)}, // a later sales order must not count for purchases
        };
        for (const auto& o : orders)
            cs::Exec(dm(), QStringLiteral("insert into xs_dd (id, djlx, ckid, djrq) values (?, ?, ?, ?)"),
                     {o.id, o.type, o.warehouse, o.date});
        // Each row's warehouse is 100 plus its type, so an expected default shows which row was
        // read: receipt 111 from type 11, return 112 from type 12, delivery 121 from type 21.
        const struct {
            int id, type, warehouse;
        } documents[] = {
            {1, 11, 111}, {2, 12, 112}, {3, 21, 121}, {4, 13, 113}, {5, 22, 122},
        };
        for (const auto& d : documents)
            cs::Exec(dm(), QStringLiteral("insert into dbjl (id, djlx, ckid) values (?, ?, ?)"), {d.id, d.type, d.warehouse});
    }

    // The date digits sit in the middle of every number, and they come from the server date, which
    // is also the date the headers are expected to carry.
    QString today() { return TWEXTOOL::DateToDigits(TWEXTOOL(dm()).ServerDate()); }

private:
    QString savedOperator_;
};

// Cases run in order against one database, and counters persist between calls. The sales invoice
// therefore expects 002, because the purchase invoice just before it drew 001 from the same
// counter.
TEST_P(NewDocumentTest, EachKindDrawsItsNumberAndDefaults)
{
    recordEarlierDocuments();
    const QString rmb = QStringLiteral("RMB");
    const struct {
        DocumentKind kind;
        // The space stands for today's digits, so "RK 001" is expected as "RK" + today() + "001".
        const char* number; // prefix and serial around today's date
        // When true, the header must carry the session's operator name; when false, it must carry
        // an empty string.
        bool maker;
        // The exact set of expected keys. Letter case counts, because QVariantMap keys are
        // case-sensitive: the purchase order uses "CKID" and the others "ckid".
        QVariantMap defaults;
    } cases[] = {
        {DocumentKind::PurchaseOrder, "CD 001", true, {{QStringLiteral("CKID"), 102}}},
        {DocumentKind::PurchaseReceipt, "RK 001", false, {{QStringLiteral("ckid"), 111}}},
        {DocumentKind::PurchaseReturn, "CT 001", false, {{QStringLiteral("ckid"), 112}}},
        {DocumentKind::PurchaseInvoice, "KP 001", false, {}},
        {DocumentKind::SalesInvoice, "KP 002", false, {}}, // both invoices count on one counter
        {DocumentKind::SalesOrder, "XD 001", true, {{QStringLiteral("bbfh"), rmb}}},
        {DocumentKind::SalesDelivery,
         "XS 001",
         true,
         {{QStringLiteral("ckid"), 121}, {QStringLiteral("bbfh"), rmb}, {QStringLiteral("skqk"), QStringLiteral("款未付")}}},
        {DocumentKind::SalesReturn, "XT 001", false, {}},
        {DocumentKind::OtherReceipt, "QR 001", true, {{QStringLiteral("crlx"), 2}}},
        {DocumentKind::OtherIssue, "QC 001", true, {}},
        {DocumentKind::Overflow, "BY 001", true, {}},
        {DocumentKind::Loss, "BS 001", true, {}},
        {DocumentKind::Receipt, "SK 001", true, {}},
        {DocumentKind::Payment, "FK 001", true, {}},
        {DocumentKind::Transfer, "TX 001", true, {}},
        {DocumentKind::Assembly, "ZZ 001", false, {}},
    };
    const QDate date = TWEXTOOL(dm()).ServerDate();
    for (const auto& c : cases) {
        const cs::NewDocumentHeader h = cs::PrepareNewDocument(dm(), c.kind);
        const QString number = QString::fromLatin1(c.number).replace(QLatin1Char(' '), today());
        EXPECT_EQ(h.number, number);
        EXPECT_EQ(h.date, date) << qPrintable(number);
        EXPECT_EQ(h.maker, c.maker ? QStringLiteral("张三") : QString()) << qPrintable(number);
        // Comparing the key lists means an extra or a missing default fails. Both maps keep their
        // keys sorted, so the order the defaults are written in does not matter.
        EXPECT_EQ(h.defaults.keys(), c.defaults.keys()) << qPrintable(number);
        // Values are compared as strings, so an integer 102 matches whatever numeric type the
        // header stored.
        for (auto it = c.defaults.begin(); it != c.defaults.end(); ++it)
            EXPECT_EQ(h.defaults.value(it.key()).toString(), it.value().toString()) << qPrintable(number + it.key());
    }
}

// Nothing is recorded here, so the look-up finds no earlier row. The warehouse key must still be
// present and hold 0, not be left out.
TEST_P(NewDocumentTest, NoEarlierDocumentLeavesTheWarehouseAtZero)
{
    EXPECT_EQ(cs::PrepareNewDocument(dm(), DocumentKind::PurchaseOrder).defaults.value(QStringLiteral("CKID")), QVariant(0));
    const cs::NewDocumentHeader delivery = cs::PrepareNewDocument(dm(), DocumentKind::SalesDelivery);
    EXPECT_EQ(delivery.defaults.value(QStringLiteral("ckid")), QVariant(0));
    // No earlier draw in this database, so the delivery counter starts at 001.
    EXPECT_EQ(delivery.number, QStringLiteral("XS") + today() + QStringLiteral("001"));
}

CS_ON_EVERY_BACKEND(NewDocumentTest);
