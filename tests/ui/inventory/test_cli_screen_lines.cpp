// One document typed twice on the same company: by a clerk into a stock
// document screen, and as the JSON of `cangshu-cli doc save` run in-process.
// Both must store the same lines: the command line types its fields into the
// same draft cells and saves through the screens' command.
#include "cli/DocKinds.h"
#include "core/base/Errors.h"
#include "support/MasterData.h"
#include "ui/inventory/PurchaseDocumentCommands.h"
#include "ui/inventory/PurchaseScreens.h"
#include "ui/inventory/StockDocumentCommands.h"
#include "ui/inventory/StockDocumentScreens.h"
#include "ui/support/DocumentScreenSupport.h"
#include "ui/trade/SalesDocumentCommands.h"
#include "ui/trade/SalesScreens.h"

#include <QDateEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

using namespace doc_test;

namespace {

// Maps a document type code to the screen a clerk uses for it; any other code yields nullptr, so
// every data row's type must be one of these five.
std::unique_ptr<cs::DocumentScreen> screenOf(int type)
{
    switch (type) {
    case 11: return std::make_unique<Tfrm_rkdgl>();
    case 21: return std::make_unique<Tfrm_xsdgl>();
    case 22: return std::make_unique<Tfrm_xsthdgl>();
    case 61: return std::make_unique<Tfrm_psd>();
    case 62: return std::make_unique<Tfrm_pyd>();
    default: return nullptr;
    }
}

// What saving stored of a document's lines, one text per line.
QStringList storedLines(int documentId)
{
    // Reads the fixed list of line columns for one document through a cached query; ordering by
    // autoid compares lines in the order they were entered.
    QSqlQuery& q = cs::ExecCached(Tdm::current(),
                                  QStringLiteral("select sub_wpid, sub_wpsl, sub_zqdj, sub_zkl, sub_wpdj, sub_sl, sub_bhsdj, sub_wpje,"
                                                 " sub_cbj, sub_ckdj, sub_ckid, sub_cplb, sub_xh, sub_xh1, sub_bz, sub_ph"
                                                 " from dbjlsub where sub_id = ? order by autoid"),
                                  {documentId});
    QStringList out;
    while (q.next()) {
        QStringList cells;
        // Each line becomes field=value pairs joined by spaces, such as "sub_wpsl=3 sub_sl=13 …",
        // so a mismatch names the differing column.
        for (int f = 0; f < q.record().count(); ++f)
            cells << QStringLiteral("%1=%2").arg(q.record().fieldName(f), q.value(f).toString());
        out << cells.join(QLatin1Char(' '));
    }
    // Finishing the cached query releases its result set before the same query is run again.
    q.finish();
    return out;
}

} // namespace

class TestCliScreenLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        // All three families of document commands are registered, because the command-line save
        // goes through the same commands the screens use.
        cs::RegisterPurchaseDocumentCommands();
        cs::RegisterSalesDocumentCommands();
        cs::RegisterStockDocumentCommands();
    }
    void init()
    {
        // A fresh administrator session on the company for each row, so every row starts from the
        // same data and max(ID) later finds that row's own document.
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        c_ = MakeCompany();
    }
    void cleanup() { company_.close(); }

    void theCommandLineStoresTheScreensLines_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("cells");   // typed after the quantity, in order: field=value;…
        QTest::addColumn<QString>("json");    // the same line's keys beside item and quantity
        QTest::addColumn<QString>("masks");   // price mask;amount mask (options 25, 26), "" for the default
        // The masks argument defaults to the empty string, which keeps the company's default price
        // and amount masks.
        const auto row = [](const char* name, int type, const char* party, const char* item, const char* cells, const char* json,
                            const char* masks = "") {
            QTest::newRow(name) << type << QString::fromUtf8(party) << QString::fromUtf8(item) << QString::fromUtf8(cells)
                                << QString::fromUtf8(json) << QString::fromUtf8(masks);
        };
        const char* supplier = "甲供应商";
        const char* customer = "乙客户";
        row("receipt: rate, discount, price", 11, supplier, "A01", "sub_sl=13;sub_zkl=0.9;sub_wpdj=2.26",
            R"("taxRate": 13, "discount": 0.9, "price": 2.26)");
        row("receipt: the amount gives the price", 11, supplier, "A01", "sub_sl=13;sub_wpje=10", R"("taxRate": 13, "amount": 10)");
        row("receipt: price excluding tax", 11, supplier, "A02", "sub_sl=13;sub_bhsdj=2.5", R"("taxRate": 13, "priceExTax": 2.5)");
        row("delivery: masks round price and amount", 21, customer, "B01", "sub_sl=13;sub_zqdj=2.345", R"("taxRate": 13, "price": 2.345)",
            "0.00;0.0");
        row("delivery: a float on the price", 21, customer, "B02", "sub_sl=13;sub_zkl=-5;sub_zqdj=19.99",
            R"("taxRate": 13, "float": -5, "price": 19.99)", "0.00;0.00");
        row("delivery: price excluding tax, default masks", 21, customer, "B01", "sub_sl=13;sub_bhsdj=7.77",
            R"("taxRate": 13, "priceExTax": 7.77)");
        row("sales return: price", 22, customer, "B01", "sub_zqdj=20", R"("price": 20)");
        row("loss: valued at the item's cost", 61, customer, "B01", "sub_wpdj=99", R"("price": 99)");
        row("overflow: the amount gives the price", 62, customer, "B02", "sub_wpje=7", R"("amount": 7)");
    }

    void theCommandLineStoresTheScreensLines()
    {
        QFETCH(int, type);
        QFETCH(QString, party);
        QFETCH(QString, item);
        QFETCH(QString, cells);
        QFETCH(QString, json);
        QFETCH(QString, masks);
        Tdm& dm = Tdm::current();
        // For example "0.00;0.0" splits into price mask 0.00 and amount mask 0.0.
        if (!masks.isEmpty()) {
            const QStringList m = masks.split(QLatin1Char(';'));
            cs::test::SetLineMasks(dm, m[0], m[1]);
        }
        // Every item gets the same cost, 12.5, so any cells derived from cost match in both paths
        // whichever item a row uses.
        cs::Exec(dm, QStringLiteral("update jc_wpinfo set WP_CBJG = 12.5"));
        const QString quantity = QStringLiteral("3");

        const std::unique_ptr<cs::DocumentScreen> screen = screenOf(type);
        screen->startNew();
        // The line is entered with the item and quantity 3 only; the row's further cells are typed
        // afterwards in the listed order, as a clerk would.
        EnterDocument(*screen, party, {{item, quantity, {}}});
        for (const QString& cell : cells.split(QLatin1Char(';'))) {
            const QStringList fv = cell.split(QLatin1Char('='));
            // A negative column means the field name is not a column of this screen's lines, and
            // the next check reports which name it was.
            const int column = screen->lines()->columnOf(fv[0]);
            QVERIFY2(column >= 0, qPrintable(fv[0]));
            // setData returning false means the model refused the edit, so the row names a cell a
            // clerk cannot type.
            QVERIFY2(screen->grid()->model()->setData(screen->grid()->model()->index(0, column), fv[1].toDouble(), Qt::EditRole),
                     qPrintable(fv[0] + QStringLiteral(" is no cell a clerk can type")));
        }
        // The screen's date is reused in the JSON, so both documents carry the same date.
        const QDate date = screen->dateEdit()->date();
        QVERIFY(screen->save(false));
        // After the save, the highest ID of this type is taken to be the document the screen
        // stored.
        const int typed = Count("select max(ID) from dbjl where djlx = ?", {type});

        // The party is given by its dw_no code, looked up by name; for the first receipt row the
        // line reads {"item": "A01", "quantity": 3, "taxRate": 13, "discount": 0.9, "price":
        // 2.26}.
        const QString document
            = QStringLiteral(R"({"type": %1, "date": "%2", "party": "%3", "warehouse": "01",)"
                             R"( "lines": [{"item": "%4", "quantity": %5, %6}]})")
                  .arg(type)
                  .arg(date.toString(Qt::ISODate),
                       cs::Scalar(dm, QStringLiteral("select dw_no from jc_dwinfo where dw_mc = ?"), {party}).toString(), item, quantity, json);
        QString printed;
        // Both error types become a test failure that carries the error text.
        try {
            printed = cli::ReadDocDraft(document.toUtf8(), QStringLiteral("save"))->run(dm);
        } catch (const cs::Error& e) {
            QFAIL(qPrintable(e.text()));
        } catch (const cli::InputError& e) {
            QFAIL(qPrintable(e.text));
        }
        // The first space-separated word of the command's output is read as the new document's ID.
        const int given = printed.section(QLatin1Char(' '), 0, 0).toInt();
        // The command's document must be newer than the screen's, so the comparison below reads
        // two different documents.
        QVERIFY(given > typed);
        // Every stored column of every line must be equal, line by line and in order.
        QCOMPARE(storedLines(given), storedLines(typed));
    }

private:
    cs::test::ScreenCompany company_;
    Company c_;
};

QTEST_MAIN(TestCliScreenLines)
#include "test_cli_screen_lines.moc"
