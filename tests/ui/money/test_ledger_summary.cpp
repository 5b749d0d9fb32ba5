// The receivable/payable summaries "账款明细" and "应收应付账款" with their
// details, over ledger rows written by the core writers.
#include "LedgerTestSupport.h"

#include "support/ModalDialog.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/money/LedgerCommands.h"
#include "ui/money/Tfrm_yfzkmx.h"
#include "ui/money/Tfrm_yszk.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace ledger_test;

namespace {

// Customers: the group 华东 with 上海甲 below it, and 北京乙 at the top;
// the supplier 广州丙 at the top.
struct Book {
    int east, shanghai, beijing, guangzhou;
};

Book makeBook()
{
    Book b;
    b.east = NewParty(Tdm::current(), QStringLiteral("华东"), QStringLiteral("K"), {.number = QStringLiteral("K001")});
    b.shanghai = NewParty(Tdm::current(), QStringLiteral("上海甲"), QStringLiteral("K"),
                          {.parentCode = PartyCode(Tdm::current(), b.east), .number = QStringLiteral("K011")});
    b.beijing = NewParty(Tdm::current(), QStringLiteral("北京乙"), QStringLiteral("K"), {.number = QStringLiteral("K002")});
    b.guangzhou = NewParty(Tdm::current(), QStringLiteral("广州丙"), QStringLiteral("G"), {.number = QStringLiteral("G001")});
    // 北京乙: a delivery of 1000 less 50 discount and 200 paid at once, then
    // a receipt of 300 with 10 discount: owes 440. The receipt comes first
    // by key but later by date.
    pay(31, 7, QDate(2024, 3, 9), b.beijing, 300, 10);
    post(21, 5, QDate(2024, 3, 2), b.beijing, 1000, 50, 200);
    post(21, 6, QDate(2024, 3, 4), b.shanghai, 500);
    post(11, 8, QDate(2024, 3, 3), b.guangzhou, 800);
    return b;
}

} // namespace

class TestLedgerSummary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }
    void init() { company_.open(cs::test::ScreenCompany::Login::Administrator); }
    void cleanup()
    {
        SetExportFileAsker(nullptr);
        company_.close();
    }

    void customerSummaryWithFooterTotalsAndLevels()
    {
        const Book b = makeBook();
        Tfrm_yszk screen(QStringLiteral("K"));
        QCOMPARE(screen.windowTitle(), QStringLiteral("账款明细"));
        QCOMPARE(Titles(screen.grid()),
                 QStringList({"标志", "ID", "单位编号", "单位名称", "联系人", "联系电话", "含税状态", "应收金额", "应付金额"}));
        // Only customers of the top level; the group carries no sum itself.
        QCOMPARE(column(screen.grid(), QStringLiteral("dw_mc")), QStringList({"华东", "北京乙"}));
        QCOMPARE(column(screen.grid(), QStringLiteral("ysje")), QStringList({"", "440"}));
        QCOMPARE(footer(screen.grid(), QStringLiteral("应收金额")), QStringLiteral("440.0"));
        QCOMPARE(screen.statusLabel()->text(), QStringLiteral("应付账款余额：800.0 ; 应收账款余额：940.0"));

        // Into the group and back: "返回" goes up, then closes at the top.
        screen.openLevel(cs::test::SelectRow(screen.grid(), QStringLiteral("ID"), b.beijing, 1)); // a party: nothing happens
        QCOMPARE(screen.openedLevels().size(), 0);
        screen.openLevel(cs::test::SelectRow(screen.grid(), QStringLiteral("ID"), b.east, 1));
        QCOMPARE(screen.currentParent(), PartyCode(Tdm::current(), b.east));
        QCOMPARE(column(screen.grid(), QStringLiteral("dw_mc")), QStringList{"上海甲"});
        QCOMPARE(footer(screen.grid(), QStringLiteral("应收金额")), QStringLiteral("500.0"));
        screen.show();
        screen.button(QStringLiteral("返回"))->click();
        QCOMPARE(screen.currentParent(), QStringLiteral("00000"));
        QCOMPARE(screen.currentPartyId(), b.east);
        QVERIFY(screen.isVisible());
        screen.button(QStringLiteral("返回"))->click();
        QVERIFY(!screen.isVisible());
        QCOMPARE(screen.result(), int(QDialog::Rejected));
    }

    void supplierSummaryAndExport()
    {
        makeBook();
        Tfrm_yszk screen(QStringLiteral("G"));
        QCOMPARE(screen.printTitle(), QStringLiteral("应付账款汇总表"));
        QCOMPARE(column(screen.grid(), QStringLiteral("dw_mc")), QStringList{"广州丙"});
        QCOMPARE(footer(screen.grid(), QStringLiteral("应付金额")), QStringLiteral("800.0"));
        QVERIFY(screen.menuAction(QStringLiteral("打印")));
        QVERIFY(screen.menuAction(QStringLiteral("导出EXCEL")));

        Tfrm_yszk customers(QStringLiteral("K"));
        verifyExportEqualsGrid(customers.grid(), [&] { return customers.exportExcel(); });
    }

    // The detail lists by date with the running balance and the cursor on
    // the last row, writes nothing while opening, and opens the source
    // document; for a supplier the owed column comes first and the balance
    // is positive.
    void detailOfCustomerAndSupplier()
    {
        const Book b = makeBook();
        // Opening a detail leaves the stored positions as they are.
        const QString positions = QStringLiteral("select coalesce(sum(coalesce(xh, -1) * autoid), 0) from zw_zwjl");
        const double positionsBefore = scalar(positions);
        Tfrm_yszk screen(QStringLiteral("K"));
        cs::test::SelectRow(screen.grid(), QStringLiteral("ID"), b.beijing, 1);
        Tfrm_yfzkmx* shown = nullptr;
        QStringList detailTitles, balances, kinds;
        int currentRow = -1;
        cs::test::OnModal<Tfrm_yfzkmx>([&](Tfrm_yfzkmx* d) {
            shown = d;
            QCOMPARE(d->windowTitle(), QStringLiteral("应收应付账款明细表"));
            detailTitles = Titles(d->grid());
            balances = column(d->grid(), QStringLiteral("ye"));
            kinds = column(d->grid(), QStringLiteral("DJLX"));
            currentRow = d->grid()->view()->currentIndex().row();
        });
        screen.button(QStringLiteral("明细账"))->click();
        QVERIFY(shown);
        QCOMPARE(detailTitles, QStringList({"单据编号", "登记日期", "摘要", "应收金额", "已收金额", "余额"}));
        QCOMPARE(kinds, QStringList({"21", "31"}));
        QCOMPARE(balances, QStringList({"750", "440"}));
        QCOMPARE(currentRow, 1);
        QCOMPARE(scalar(positions), positionsBefore);

        Tfrm_yfzkmx supplier(b.guangzhou, true);
        QCOMPARE(Titles(supplier.grid()), QStringList({"单据编号", "登记日期", "摘要", "应付金额", "已付金额", "余额"}));
        QCOMPARE(column(supplier.grid(), QStringLiteral("ye")), QStringList{"800"});

        QVector<std::pair<int, bool>> opened;
        const cs::DocumentOpener before = cs::RegisterDocumentScreen(21, [&](int id, bool view) {
            opened.push_back({id, view});
            return false;
        });
        Tfrm_yfzkmx detail(b.beijing, false);
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail));
        QTableView* view = detail.grid()->view();
        view->setCurrentIndex(detail.grid()->model()->index(0, 0));
        const QPoint at = view->visualRect(view->currentIndex()).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        cs::RegisterDocumentScreen(21, before);
        QCOMPARE(opened, (QVector<std::pair<int, bool>>{{5, false}}));
    }

    void invoiceSummaryListsBothKinds()
    {
        const Book b = makeBook();
        cs::LedgerInvoice invoice;
        invoice.id = 3;
        invoice.date = QDate(2024, 3, 5);
        invoice.partyId = b.beijing;
        invoice.amount = 600;
        cs::WriteInvoiceLedger(Tdm::current(), invoice);

        Tfrm_fpyszk screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("应收应付账款"));
        QCOMPARE(Titles(screen.grid()), QStringList({"标志", "ID", "单位编号", "单位名称", "联系人", "联系电话", "应收金额", "应付金额"}));
        QCOMPARE(column(screen.grid(), QStringLiteral("dw_mc")), QStringList({"华东", "北京乙", "广州丙"}));
        // The invoice less the receipt's lines (the discount is not in this book).
        QCOMPARE(footer(screen.grid(), QStringLiteral("应收金额")), QStringLiteral("300.0"));

        cs::test::SelectRow(screen.grid(), QStringLiteral("ID"), b.beijing, 1);
        QStringList balances;
        QString title;
        cs::test::OnModal<Tfrm_fpyszkmx>([&](Tfrm_fpyszkmx* d) {
            title = d->windowTitle();
            balances = column(d->grid(), QStringLiteral("ye"));
        });
        screen.button(QStringLiteral("明细账"))->click();
        QCOMPARE(title, QStringLiteral("应收应付账款明细"));
        QCOMPARE(balances, QStringList({"600", "300"}));
        screen.show();
        screen.button(QStringLiteral("返回"))->click();
        QVERIFY(!screen.isVisible());
    }

    // Each entry checks its own right before anything opens.
    void entriesRefusedWithoutTheirRight()
    {
        cs::RegisterMoneyLedgerCommands();
        cs::test::MakeOperator(*company_.dm, QStringLiteral("乙"), QStringLiteral("02"));
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("乙")));
        for (const char* id : {"应收账款总账(销售单)", "应收账款总账(发票)", "导航:应收账款汇总表", "导航:应付账款汇总表", "销售对账单",
                               "采购对账单", "初始应收", "初始应付"}) {
            company_.messages->infos.clear();
            QVERIFY(!cs::RunCommand(QString::fromUtf8(id), nullptr));
            QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("无此权限")});
            QCOMPARE(company_.messages->captions.last(), QStringLiteral("提示"));
        }
    }

private:
    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestLedgerSummary)
#include "test_ledger_summary.moc"
