// The statements of account "往来对账单管理" and "采购往来对账单管理" over
// journal rows written by the core writers.
#include "LedgerTestSupport.h"

#include "core/db/Tdm.h"
#include "core/frame/TWEXTOOL.h"
#include "support/ModalDialog.h"
#include "ui/money/StatementScreen.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace ledger_test;

// These tests cover the two statement screens over journal rows that the post and pay helpers
// write. They check the default period, the refusal when no party is chosen, the running open
// amounts (which count rows before the period and leave out the receipt's discount), the footer
// sums, the export, and the pick dialog for an ambiguous party text.
class TestStatements : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the whole run. Each test opens the company in init and closes it in cleanup,
    // so journal rows and parties written by one test are not seen by the next.
    void initTestCase() { company_.useHome(); }
    void init() { company_.open(cs::test::ScreenCompany::Login::Administrator); }
    void cleanup()
    {
        // Clears the export file asker so that none set during a test carries into the next one.
        SetExportFileAsker(nullptr);
        company_.close();
    }

    void refusedWithoutPartyAndDefaultPeriod()
    {
        Tfrm_wldzd screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("往来对账单管理"));
        // With no dates set, the period runs from the first day of the server's current month to
        // the server date, so the expected dates are built from ServerDate rather than the local
        // clock.
        const QDate today = TWEXTOOL(Tdm::current()).ServerDate();
        QCOMPARE(screen.fromEdit()->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(screen.toEdit()->date(), today);
        // Querying before a party is chosen shows one info with the caption 提示 and leaves the grid
        // empty instead of listing every party.
        screen.button(QStringLiteral("查询"))->click();
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("单位名称没有选择")});
        QCOMPARE(company_.messages->captions, QStringList{QStringLiteral("提示")});
        QCOMPARE(screen.grid()->model()->rowCount(), 0);
    }

    // The period shows its rows only, but the running open amounts count the
    // rows before it; the receipt's discount does not enter them.
    void salesStatementOverAPeriod()
    {
        const int customer = NewParty(Tdm::current(), QStringLiteral("北京乙"), QStringLiteral("K"), {.number = QStringLiteral("K002")});
        const int other = NewParty(Tdm::current(), QStringLiteral("北京丁"), QStringLiteral("K"), {.number = QStringLiteral("K003")});
        // The 3 March row falls before the period, so it is not listed, but its 200 becomes the
        // opening open amount. Going by the expected sums, the 21 rows appear under 发货 and the 22
        // row under 退货.
        post(21, 1, QDate(2024, 3, 1), customer, 200, 0, 0, {{0, 2, 100, 200}});
        post(21, 2, QDate(2024, 3, 10), customer, 150, 0, 0, {{0, 1, 50, 50}, {0, 4, 25, 100}});
        post(22, 3, QDate(2024, 3, 11), customer, 25, 0, 0, {{0, 1, 25, 25}});
        // A receipt of 120 with a discount of 5. Only the 120 reduces the open amount.
        pay(31, 4, QDate(2024, 3, 12), customer, 120, 5);
        // A row for another party on a date inside the period. It must not appear in, or change,
        // this customer's statement.
        post(21, 5, QDate(2024, 3, 12), other, 999, 0, 0, {{0, 1, 999, 999}});

        Tfrm_wldzd screen;
        // The typed text finds one customer: Enter takes it without the pick dialog.
        screen.partyEdit()->setText(QStringLiteral("乙"));
        // Only 北京乙 contains 乙 among the parties here, so Enter resolves the text directly and puts
        // the full name back into the edit.
        QTest::keyClick(screen.partyEdit(), Qt::Key_Return);
        QCOMPARE(screen.partyId(), customer);
        QCOMPARE(screen.partyEdit()->text(), QStringLiteral("北京乙"));
        // Starting on 5 March leaves the 1 March row outside the listed rows while it still counts
        // in the running amounts.
        screen.fromEdit()->setDate(QDate(2024, 3, 5));
        screen.toEdit()->setDate(QDate(2024, 3, 31));
        screen.button(QStringLiteral("查询"))->click();
        QVERIFY(company_.messages->infos.isEmpty());

        TGrid* grid = screen.grid();
        QCOMPARE(Titles(grid),
                 QStringList({"登记日期", "摘要说明", "物品名称", "型号", "计量单位", "发货|数量", "发货|单价", "发货|金额", "退货|数量",
                              "退货|单价", "退货|金额", "收款金额", "未收款金额", "开票金额", "未开票金额"}));
        QCOMPARE(column(grid, QStringLiteral("wskje1")), QStringList({"250", "350", "325", "205"}));
        // The amount still to invoice follows sales and returns only. The receipt row keeps it at
        // 325.
        QCOMPARE(column(grid, QStringLiteral("wkpje1")), QStringList({"250", "350", "325", "325"}));
        QCOMPARE(column(grid, QStringLiteral("zysm")).last(), QStringLiteral("销售收款"));
        // Expected footers: delivered quantity 1+4=5, delivered amount 50+100=150.0, returned 1
        // and 25.0, received 120.0. The unit price and running open columns carry no sum, so their
        // footers are empty.
        const QVector<std::pair<QString, QString>> sums
            = {{"发货|数量", "5"},    {"发货|金额", "150.0"}, {"退货|数量", "1"}, {"退货|金额", "25.0"},
               {"收款金额", "120.0"}, {"发货|单价", ""},      {"未收款金额", ""}};
        for (const auto& [title, sum] : sums)
            QVERIFY2(footer(grid, title) == sum, qPrintable(title + QLatin1Char(' ') + footer(grid, title)));

        // The export is passed as a callable so it runs inside the helper, which compares what it
        // produced against the grid.
        verifyExportEqualsGrid(grid, [&] { return screen.exportExcel(); });
    }

    void purchaseStatement()
    {
        const int supplier = NewParty(Tdm::current(), QStringLiteral("广州丙"), QStringLiteral("G"), {.number = QStringLiteral("G001")});
        post(11, 1, QDate(2024, 3, 1), supplier, 300, 0, 0, {{0, 3, 100, 300}});
        post(12, 2, QDate(2024, 3, 2), supplier, 100, 0, 0, {{0, 1, 100, 100}});
        // A payment of 50 with a discount of 2.
        pay(32, 3, QDate(2024, 3, 3), supplier, 50, 2);

        Tfrm_cgdzd screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("采购往来对账单管理"));
        // setParty and query set the party and run the statement without going through the text
        // and the 查询 button.
        screen.setParty(supplier, QStringLiteral("广州丙"));
        screen.fromEdit()->setDate(QDate(2024, 3, 1));
        screen.toEdit()->setDate(QDate(2024, 3, 31));
        screen.query();
        TGrid* grid = screen.grid();
        QCOMPARE(Titles(grid),
                 QStringList({"登记日期", "摘要说明", "物品编号", "物品名称", "计量单位", "采购|数量", "采购|金额", "退货|数量",
                              "退货|金额", "付款金额", "未付款金额", "开票金额", "未开票金额"}));
        // Traced: the purchase 300, the return 300−100=200, the payment 200−50=150. The discount
        // of 2 is not subtracted.
        QCOMPARE(column(grid, QStringLiteral("wfkje1")), QStringList({"300", "200", "150"}));
        QCOMPARE(column(grid, QStringLiteral("zysm")).last(), QStringLiteral("采购付款"));
        QCOMPARE(footer(grid, QStringLiteral("采购|金额")), QStringLiteral("300.0"));
        QCOMPARE(footer(grid, QStringLiteral("付款金额")), QStringLiteral("50.0"));
    }

    // A text that finds several suppliers (or none of the kind) leaves the
    // choice to the pick dialog; closing it chooses nothing.
    void ambiguousTextShowsThePickDialog()
    {
        NewParty(Tdm::current(), QStringLiteral("广州丙"), QStringLiteral("G"), {.number = QStringLiteral("G001")});
        NewParty(Tdm::current(), QStringLiteral("广州戊"), QStringLiteral("G"), {.number = QStringLiteral("G002")});
        Tfrm_cgdzd screen;
        screen.partyEdit()->setText(QStringLiteral("广州"));
        bool shown = false;
        // The handler is registered before pickParty so it catches the dialog that pickParty opens
        // modally. Rejecting it stands for closing without a choice.
        cs::test::OnModal<QDialog>([&](QDialog* d) {
            shown = true;
            d->reject();
        });
        screen.pickParty();
        QVERIFY(shown);
        // With no choice made, the screen keeps party id 0.
        QCOMPARE(screen.partyId(), 0);
    }

private:
    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestStatements)
#include "test_statements.moc"
