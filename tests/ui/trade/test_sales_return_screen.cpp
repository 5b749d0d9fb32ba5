// The sales return screen: return lines typed by item number or picked from
// the customer's approved deliveries, the refusal of a return larger than
// its delivery, posting, viewing and the question before unsaved input goes.
#include "core/inventory/StockAndCost.h"
#include "support/ModalDialog.h"
#include "ui/document/OpenDocument.h"
#include "ui/support/DocumentScreenSupport.h"
#include "ui/trade/ReturnSourceDialog.h"
#include "ui/trade/SalesDocumentCommands.h"
#include "ui/trade/SalesScreens.h"

#include <QPushButton>

using namespace doc_test;

// Each test gets a newly opened company. In it, 8 lamps have been delivered to the customer at 30
// and 3 of them already returned, so 5 are still returnable. The screen's messages and questions
// are read back through company_.messages.
class TestSalesReturnScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the whole run, so the home directory is chosen and the sales document commands
    // are registered before any screen is built or any document is opened.
    void initTestCase()
    {
        company_.useHome();
        cs::RegisterSalesDocumentCommands();
    }
    void init()
    {
        // Logging in as administrator on a freshly opened company, and closing it in cleanup,
        // keeps one test's postings out of the next.
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        c_ = MakeCompany();
        // 8 lamps delivered at 30, 3 of them returned already.
        PostStock(c_, c_.lamp, 20, 10);
        // delivery_ is the id of the posted delivery (document type 21). The next query uses it as
        // sub_id to find its only line.
        delivery_ = PostLine(c_, {21, c_.customer, QStringLiteral("XS1"), c_.lamp, 8, 30});
        // Count here reads the single value the query returns: the autoid of the delivery's one
        // line.
        deliveryLine_ = Count("select autoid from dbjlsub where sub_id = ?", {delivery_});
        // This return (type 22) carries both the delivery id and the delivery line id, which is
        // how the delivery line's sub_thsl reaches 3 before any test runs.
        PostLine(c_, {22, c_.customer, QStringLiteral("TH1"), c_.lamp, 3, 30, delivery_, deliveryLine_});
        // Clearing the infos left by the postings lets each test compare only the messages its own
        // steps produce.
        company_.messages->infos.clear();
    }
    void cleanup() { company_.close(); }

    // The customer and item number are enough for the line to be tied to that customer's delivery.
    // The line takes its price of 30 from the delivery, so a quantity of 2 gives an amount of 60.
    void typedItemIsLinkedToTheLatestDelivery()
    {
        Tfrm_xsthdgl screen;
        screen.startNew();
        EnterDocument(screen, QStringLiteral("乙客户"), {{"B01", "2", ""}});
        const cs::DocumentLine& l = screen.draft().row(0).line;
        QCOMPARE(l.linkedLineId, deliveryLine_);
        QCOMPARE(l.orderId, delivery_);
        QCOMPARE(l.price, 30.0);
        QCOMPARE(l.amount, 60.0);
        // Posting closes the screen and raises the delivery line's returned quantity from 3 to 5.
        Press(screen, QStringLiteral("保存过账"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("保存过账成功!!")});
        QVERIFY(screen.isHidden());
        QCOMPARE(cs::Scalar(Tdm::current(), "select sub_thsl from dbjlsub where autoid = ?", {deliveryLine_}).toDouble(), 5.0);
    }

    void pickedDeliveryLineProposesWhatIsLeftAndRefusesMore()
    {
        Tfrm_xsthdgl screen;
        screen.startNew();
        // With no party entered yet, picking only shows a message and opens no dialog. The modal
        // handler below is installed only for the second call.
        screen.pickDeliveryLines();
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("请选择好单位")});
        screen.show();
        screen.partyEdit()->setText(QStringLiteral("乙客户"));
        screen.partyEntered();
        // The handler runs when the next ReturnSourceDialog opens modally, that is, inside the
        // pickDeliveryLines call further down.
        cs::test::OnModal<cs::ReturnSourceDialog>([this](cs::ReturnSourceDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("供选销售单物料"));
            d->chooseButton()->click(); // nothing ticked yet
            QCOMPARE(company_.messages->infos.last(), QStringLiteral("没有选择"));
            // Only the one delivery line is offered. The first click on choose, with no row
            // ticked, adds nothing and leaves the dialog open.
            QCOMPARE(d->lines().recordCount(), 1);
            d->grid()->model()->setData(d->grid()->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
            d->chooseButton()->click();
        });
        screen.pickDeliveryLines();
        QCOMPARE(screen.draft().rowCount(), 1);
        QCOMPARE(screen.draft().row(0).line.quantity, 5.0); // 8 delivered, 3 returned

        // 6 is more than the 5 left on the delivery (8 - 3), so the save below must be refused.
        screen.draft().edit(0, cs::LineField::Quantity, 6);
        // Into a warehouse: a line without one is refused for that first.
        screen.warehouseBox()->setCurrentIndex(screen.warehouseBox()->findData(c_.store));
        company_.messages->infos.clear();
        QVERIFY(!screen.save(true));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:退货数量不能大于销售数量,请重新选单")});
        // A refused save stores nothing: there is still one return document, and the delivery line
        // still shows 3 returned.
        QCOMPARE(Count("select count(*) from dbjl where djlx = 22"), 1); // only the earlier return
        QCOMPARE(cs::Scalar(Tdm::current(), "select sub_thsl from dbjlsub where autoid = ?", {deliveryLine_}).toDouble(), 3.0);
        QVERIFY(screen.isVisible());
    }

    // Opening the stored return in view mode shows the screen modally with save, delete line and
    // post disabled, and it shows the stored quantity of 3.
    void viewedReturnOffersNoSaving()
    {
        const int id = Count("select id from dbjl where djlx = 22");
        bool seen = false;
        cs::test::OnModal<Tfrm_xsthdgl>([&](Tfrm_xsthdgl* s) {
            for (const QString& caption : {QStringLiteral("保存(&S)"), QStringLiteral("删除行(&D)"), QStringLiteral("保存过账")})
                QVERIFY2(!s->commandEnabled(caption), qPrintable(caption));
            QCOMPARE(s->draft().row(0).line.quantity, 3.0);
            seen = true;
        });
        // OpenDocument returns false in view mode. The seen flag proves the modal handler actually
        // ran.
        QVERIFY(!cs::OpenDocument(22, id, cs::kViewMode));
        QVERIFY(seen);
    }

    void closingWithUnsavedInputAsksFirst()
    {
        Tfrm_xsthdgl screen;
        screen.startNew();
        EnterDocument(screen, QStringLiteral("乙客户"), {{"B01", "1", ""}});
        // The recorded answer "no" to the unsaved-input question is why the screen is still
        // visible afterwards.
        company_.messages->answers = {false};
        screen.button(QStringLiteral("关闭"))->click();
        QCOMPARE(company_.messages->questions, QStringList{QStringLiteral("没有保存，是否关闭?")});
        QVERIFY(screen.isVisible());
    }

private:
    cs::test::ScreenCompany company_;
    Company c_;
    // Set in init to the delivery's id and its line's autoid; they stay the same for all checks
    // within one test.
    int delivery_ = 0, deliveryLine_ = 0;
};

QTEST_MAIN(TestSalesReturnScreen)
#include "test_sales_return_screen.moc"
