// The invoice screens: a sales invoice made from "选单" lines by keyboard,
// saved, reopened from the dispatcher and printed to PDF with its amount in
// capital figures; the refusals before anything is written; the invoice
// query and the list of what is left to invoice.
#include "core/trade/InvoiceCommands.h"
#include "core/frame/TWEXTOOL.h"
#include "support/ModalDialog.h"
#include "ui/document/OpenDocument.h"
#include "ui/print/ReportPreview.h"
#include "ui/support/DocumentScreenSupport.h"
#include "ui/trade/InvoiceListScreens.h"
#include "ui/trade/InvoiceScreens.h"
#include "ui/trade/InvoiceSourceDialog.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace doc_test;

// Drives the sales and purchase invoice screen Tfrm_kp, the invoice query Tfrm_kpcx and the list
// of what is left to invoice, Tfrm_wkphz. Before each test, init logs in as administrator, builds
// the test company c_, posts lamp stock and posts a type-21 delivery (order XS001) of 10 lamps at
// 8 to the customer. Tests either type through a shown screen with TypeAndEnter and Press, or edit
// the screen's draft and model directly. Modal windows are handled by OnModal callbacks registered
// before the call that opens them. Messages go to company_.messages, whose answers list replies to
// questions.
class TestInvoiceScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        // Registered once for the whole run, before any test asks the dispatcher to open an
        // invoice.
        cs::RegisterInvoiceCommands();
    }
    void init()
    {
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        c_ = MakeCompany();
        PostStock(c_, c_.lamp, 20, 5);
        PostLine(c_, {21, c_.customer, QStringLiteral("XS001"), c_.lamp, 10, 8});
    }
    void cleanup()
    {
        // The PDF asker is reset after each test, so the temporary path captured by one test is
        // not used by later code.
        cs::SetPdfFileAsker(nullptr);
        company_.close();
    }

    void pickedLinesTypedSavedReopenedAndPrinted()
    {
        // true builds the sales screen and false the purchase screen, as
        // purchaseAmountTypedAndViewOnlyCommands shows. startNew gives the new invoice a number
        // beginning with KP.
        Tfrm_kp screen(true);
        screen.startNew();
        QVERIFY(screen.numberEdit()->text().startsWith(QStringLiteral("KP")));
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.partyEdit()->setFocus();
        TypeAndEnter(QStringLiteral("乙客户"));
        // Typing the customer's name and Enter fills the party number from the stored party
        // record.
        QCOMPARE(screen.partyNumberEdit()->text(), cs::PartyInfoOf(Tdm::current(), c_.customer).number);

        // "选单": Space ticks the delivery line, Enter takes it; the cursor
        // lands in its quantity, where 4 of the 10 are billed.
        cs::test::OnModal<cs::InvoiceSourceDialog>([](cs::InvoiceSourceDialog* d) {
            // The dialog offers the one delivery line, with all 10 lamps still to invoice.
            QCOMPARE(d->lines().recordCount(), 1);
            QCOMPARE(d->lines().value(0, QStringLiteral("kpsl")).toDouble(), 10.0);
            QTest::keyClick(d->grid()->view(), Qt::Key_Space);
            QTest::keyClick(d->grid()->view(), Qt::Key_Return);
        });
        // The handler above must be registered before this press, because the press opens the
        // dialog modally.
        Press(screen, QStringLiteral("选单"));
        QCOMPARE(screen.draft().rowCount(), 1);
        QCOMPARE(screen.draft().row(0).line.orderNumber, QStringLiteral("XS001"));
        // The platform here hands activation back only when asked.
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // QTRY_VERIFY polls until focus settles inside the grid, because focus arrives only after
        // the activation events have been processed.
        QTRY_VERIFY(Focused() && screen.grid()->isAncestorOf(Focused()));
        QCOMPARE(screen.grid()->view()->currentIndex().column(), screen.lines()->columnOf("sub_wpsl"));
        TypeAndEnter(QStringLiteral("4"));
        // 4 lamps at the delivery price of 8 give 32, which the amount field shows with two
        // decimals.
        QCOMPARE(screen.draft().row(0).line.amount, 32.0);
        QCOMPARE(screen.amountEdit()->text(), QStringLiteral("32.00"));

        Press(screen, QStringLiteral("保存"));
        QCOMPARE(company_.messages->infos.value(0), QStringLiteral("保存成功"));
        // Count reads the single KP id, which is valid because exactly one invoice exists at this
        // point.
        const int id = Count("select ID from KP");
        QCOMPARE(Count("select count(*) from KP where lx = 'X' and DWID = ?", {c_.customer}), 1);
        // The billed 4 is recorded on the source delivery line as its invoiced quantity.
        QCOMPARE(cs::Scalar(Tdm::current(), "select sub_kpsl from dbjlsub where sub_djlx = 21").toDouble(), 4.0);

        // Reopened through the dispatcher, then printed to a PDF.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("开票单.pdf"));
        // The asker returns the temporary path, so no file dialog appears during printing.
        cs::SetPdfFileAsker([&](QWidget*, const QString&) { return pdf; });
        bool shown = false;
        cs::test::OnModal<Tfrm_kp>([&](Tfrm_kp* s) {
            QCOMPARE(s->draft().rowCount(), 1);
            QCOMPARE(s->amountEdit()->text(), QStringLiteral("32.00"));
            QCOMPARE(s->party().name, QStringLiteral("乙客户"));
            // The preview handler is registered inside the screen handler, just before print opens
            // the preview; clicking the PDF button writes to the path given by the asker.
            cs::test::OnModal<cs::ReportPreview>([&](cs::ReportPreview* preview) {
                for (QPushButton* b : preview->findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("保存为PDF"))
                        b->click();
            });
            s->print();
            // This is set only after print returns, so the check below proves the reopened screen
            // was shown and printed.
            shown = true;
        });
        cs::OpenDocument(210, id, QStringLiteral("修改"));
        QVERIFY(shown);
        QProcess text;
        // Requires pdftotext on the PATH; the wait allows up to 30 seconds.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        // NFKC folds compatibility forms in the extracted text into the forms used by the literals
        // below, so contains can match them.
        const QString read = QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        // The title must appear, along with 32.00 written in capital figures.
        QVERIFY2(read.contains(QStringLiteral("销售开票")) && read.contains(QStringLiteral("叁拾贰元整")), qPrintable(read));
    }

    void refusalsWriteNothing()
    {
        Tfrm_kp screen(true);
        screen.startNew();
        // The three refusals come in a fixed order: no party, then no lines, then a zero amount.
        // The messages are cleared between steps so each comparison sees only the newest one.
        QVERIFY(!screen.save(false));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("单位名称为空，故不能保存!!!")});
        company_.messages->infos.clear();
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.partyEdit()->setFocus();
        TypeAndEnter(QStringLiteral("乙客户"));
        QVERIFY(!screen.save(false));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("没有明细记录不能保存?")});
        company_.messages->infos.clear();
        // A free line of price 0: the rule's text, and nothing stored.
        cs::DraftRow row;
        // The desk line is filled from its item record with quantity 1; the test expects its
        // amount to be zero.
        cs::FillRowFromItem(Tdm::current(), row, c_.desk, false);
        row.line.quantity = 1;
        screen.draft().appendRow(row);
        QVERIFY(!screen.save(false));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:开票金额不能为零")});
        // No invoice rows and no zw_zwjlf rows were written, so the amount refusal happened before
        // any writes.
        QCOMPARE(Count("select count(*) from KP"), 0);
        QCOMPARE(Count("select count(*) from zw_zwjlf"), 0);
        // The draft is marked saved after direct edits before the screen leaves scope; the
        // purchase test does the same.
        screen.draft().markSaved();
    }

    // The purchase screen picks with "选择" and takes its amount as typed;
    // a clerk who may only look at invoices can neither save nor pick.
    void purchaseAmountTypedAndViewOnlyCommands()
    {
        Tfrm_kp purchase(false);
        purchase.startNew();
        // The purchase screen has 选择 instead of 选单, and has neither posting nor unapproving
        // buttons.
        QVERIFY(purchase.button(QStringLiteral("选择")));
        QVERIFY(!purchase.button(QStringLiteral("选单")));
        QVERIFY(!purchase.button(QStringLiteral("保存过账")));
        QVERIFY(!purchase.button(QStringLiteral("取消审核")));
        cs::DraftRow row;
        cs::FillRowFromItem(Tdm::current(), row, c_.bolt, false);
        purchase.draft().appendRow(row);
        purchase.draft().edit(0, cs::LineField::Quantity, 10);
        purchase.draft().edit(0, cs::LineField::TaxRate, 13);
        // The draft was edited directly, so row 0 is reloaded to bring the grid in line with it.
        purchase.lines()->reload(0);
        const QModelIndex amount = purchase.grid()->model()->index(0, purchase.lines()->columnOf("sub_wpje"));
        QVERIFY(purchase.grid()->model()->flags(amount) & Qt::ItemIsEditable);
        // With quantity 10 and a tax rate of 13, an amount of 113 gives a price of 113 / 10 = 11.3
        // and a price before tax of 11.3 / 1.13 = 10.0.
        QVERIFY(purchase.grid()->model()->setData(amount, QStringLiteral("113"), Qt::EditRole));
        QCOMPARE(purchase.draft().row(0).line.price, 11.3);
        QCOMPARE(purchase.draft().row(0).line.priceExTax, 10.0);
        purchase.draft().markSaved();

        Tfrm_kp sales(true);
        sales.startNew();
        // View mode disables saving, deleting rows and picking, but leaves printing enabled.
        sales.setViewMode(true);
        QVERIFY(!sales.commandEnabled(QStringLiteral("保存")));
        QVERIFY(!sales.commandEnabled(QStringLiteral("删行")));
        QVERIFY(!sales.commandEnabled(QStringLiteral("选单")));
        QVERIFY(sales.commandEnabled(QStringLiteral("打印(&P)")));
    }

    void queryListsOpensAndDeletes()
    {
        cs::InvoiceHeader h;
        h.partyId = c_.customer;
        h.date = TWEXTOOL(Tdm::current()).ServerDate();
        cs::InvoiceLine l;
        l.itemId = c_.lamp;
        l.quantity = 10;
        l.price = 8;
        l.amount = 80;
        // The invoice covers all 10 delivered lamps at 8 (80) and is tied to the delivery's line
        // through sourceLineId.
        l.sourceLineId = Count("select autoid from dbjlsub where sub_djlx = 21");
        cs::SaveInvoice(Tdm::current(), h, {l});

        Tfrm_kpcx query;
        QCOMPARE(query.rows().recordCount(), 1);
        // Footer column 4 sums the listed invoice amounts.
        QCOMPARE(query.grid()->footerText(4), QStringLiteral("80.00"));
        Tfrm_wkphz left(true);
        QCOMPARE(left.rows().recordCount(), 0); // everything delivered is invoiced

        // A true answer confirms the deletion question before deleteInvoice asks it.
        company_.messages->answers.push_back(true);
        query.deleteInvoice();
        QCOMPARE(company_.messages->infos.value(0), QStringLiteral("删除成功"));
        QCOMPARE(Count("select count(*) from KP"), 0);
        // find queries again, and with the invoice deleted the whole 80 is once more left to
        // invoice.
        left.find();
        QCOMPARE(left.rows().recordCount(), 1);
        QCOMPARE(left.rows().value(0, QStringLiteral("wkpje")).toDouble(), 80.0);
    }

private:
    cs::test::ScreenCompany company_;
    Company c_;
};

QTEST_MAIN(TestInvoiceScreen)
#include "test_invoice_screen.moc"
