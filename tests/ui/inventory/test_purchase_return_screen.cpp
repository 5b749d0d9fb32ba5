// The purchase return screen: any item by number, no price proposal, rows
// without an item skipped, posting refused into negative stock, viewing and
// the question before unsaved input goes.
#include "core/inventory/StockAndCost.h"
#include "support/ModalDialog.h"
#include "ui/document/OpenDocument.h"
#include "ui/inventory/PurchaseDocumentCommands.h"
#include "ui/inventory/PurchaseScreens.h"
#include "ui/support/DocumentScreenSupport.h"

using namespace doc_test;

class TestPurchaseReturnScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        cs::RegisterPurchaseDocumentCommands();
    }
    void init()
    {
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        c_ = MakeCompany();
    }
    void cleanup() { company_.close(); }

    void keyboardEntryPostsAndOnlyRowsWithAnItemBecomeLines()
    {
        PostStock(c_, c_.bolt, 10, 4);
        Tfrm_cgthd screen;
        screen.startNew();
        QVERIFY(screen.numberEdit()->text().startsWith(QStringLiteral("CT")));
        // Any item may go back: the customer's lamp is offered to the supplier too.
        EnterDocument(screen, QStringLiteral("甲供应商"), {{"A01", "4", "3.5"}, {"B01", "0", ""}});
        QCOMPARE(screen.draft().row(0).line.discountFactor, 1.0);
        screen.draft().removeRow(1); // the lamp goes again
        screen.draft().appendRow();  // an empty row stays in the grid
        screen.lines()->reload();

        Press(screen, QStringLiteral("保存过账"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("保存过账成功!!!")});
        const int id = Count("select id from dbjl where djlx = 12");
        QCOMPARE(Count("select count(*) from dbjlsub where sub_id = ?", {id}), 1);
        QCOMPARE(cs::StockQuantity(Tdm::current(), 0, c_.bolt), 6.0);
        // The price typed before discount, with the factor 1 the item pick set, is the returned price.
        QCOMPARE(cs::Scalar(Tdm::current(), "select sub_wpdj from dbjlsub where sub_id = ?", {id}).toDouble(), 3.5);

        bool seen = false;
        cs::test::OnModal<Tfrm_cgthd>([&](Tfrm_cgthd* s) {
            QVERIFY(!s->commandEnabled(QStringLiteral("保存(&S)")));
            QVERIFY(!s->commandEnabled(QStringLiteral("保存过账")));
            seen = true;
        });
        QVERIFY(!cs::OpenDocument(12, id, cs::kViewMode));
        QVERIFY(seen);
    }

    void returningMoreThanInStockIsRefused()
    {
        Tfrm_cgthd screen;
        screen.startNew();
        EnterDocument(screen, QStringLiteral("甲供应商"), {{"A02", "1", "2"}});
        Press(screen, QStringLiteral("保存过账"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:系统产生负库存，不允许保存：螺母 总仓 现有 0")});
        QCOMPARE(Count("select count(*) from dbjl"), 0);
        QVERIFY(screen.isVisible());

        company_.messages->answers = {false};
        screen.button(QStringLiteral("关闭"))->click();
        QCOMPARE(company_.messages->questions, QStringList{QStringLiteral("没有保存，是否关闭?")});
        QVERIFY(screen.isVisible());
    }

    void aReturnWithoutLinesIsRefused()
    {
        Tfrm_cgthd screen;
        screen.startNew();
        screen.show();
        screen.partyEdit()->setText(QStringLiteral("甲供应商"));
        screen.partyEntered();
        QVERIFY(!screen.save(false));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:没有明细记录不能保存")});
        QCOMPARE(Count("select count(*) from dbjl where djlx = 12"), 0);
    }

private:
    cs::test::ScreenCompany company_;
    Company c_;
};

QTEST_MAIN(TestPurchaseReturnScreen)
#include "test_purchase_return_screen.moc"
