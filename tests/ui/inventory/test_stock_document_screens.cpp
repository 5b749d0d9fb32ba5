// The other stock document screens on the document frame: a loss report
// entered by keyboard without a party, valued at the item's cost price; the
// other receipt's composed price and per-line warehouse; the overflow's
// empty-grid refusal; the dispatcher's view mode.
#include "core/inventory/StockAndCost.h"
#include "support/MasterData.h"
#include "support/ModalDialog.h"
#include "ui/document/OpenDocument.h"
#include "ui/inventory/StockDocumentCommands.h"
#include "ui/inventory/StockDocumentScreens.h"
#include "ui/support/DocumentScreenSupport.h"

#include <QComboBox>
#include <QDateEdit>

using namespace doc_test;

// Each slot below runs as a separate Qt test case. init opens a newly built company before each
// one and cleanup closes it after, so no document, stock or cost price set in one case is seen by
// the next.
class TestStockDocumentScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first case. It points the test company at its home directory and
    // registers the stock document commands the later cases rely on.
    void initTestCase()
    {
        company_.useHome();
        cs::RegisterStockDocumentCommands();
    }
    // Runs before every case. It logs in as administrator and builds c_ anew, so the ids in c_
    // (store, bolt, nut) belong to this case's company.
    void init()
    {
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        c_ = MakeCompany();
    }
    // Closes the company after each case, so the next init starts from a newly opened one.
    void cleanup() { company_.close(); }

    // Worked case: 10 bolts are posted at 4 and the cost price is set to 12.5. The clerk types 4 ×
    // 99. The posted line then keeps 12.5 as price, 4 × 12.5 = 50 as amount and 4 as sub_cbj, and
    // the store's stock drops from 10 to 6.
    void aLossReportIsEnteredByKeyboardAndPostedAtTheItemsCostPrice()
    {
        PostStock(c_, c_.bolt, 10, 4);
        // The cost price is changed after the stock is posted, so the 12.5 found on the line must
        // come from jc_wpinfo and not from the stock receipt or the typed 99.
        cs::Exec(Tdm::current(), QStringLiteral("update jc_wpinfo set WP_CBJG = 12.5 where ID = ?"), {c_.bolt});
        Tfrm_psd screen;
        screen.startNew();
        // A new loss report gets a number starting with "BS" and a non-empty maker as soon as
        // startNew runs.
        QVERIFY(screen.numberEdit()->text().startsWith(QStringLiteral("BS")));
        QVERIFY(!screen.makerEdit()->text().isEmpty());
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.warehouseBox()->setCurrentIndex(screen.warehouseBox()->findData(c_.store));
        // No party: the clerk goes from the date through the header into the grid.
        screen.dateEdit()->setFocus();
        // Enter is pressed at most 20 times, so a focus chain that never reaches the grid ends the
        // loop instead of hanging. The check that follows then fails. The loop also stops when
        // nothing has focus.
        for (int i = 0; i < 20 && Focused() && !screen.grid()->isAncestorOf(Focused()); ++i)
            PressEnter();
        QVERIFY(screen.grid()->isAncestorOf(Focused()));
        TypeLine(screen, {"A01", "4", "99"});
        QCOMPARE(screen.draft().row(0).line.amount, 396.0); // as typed: 4 × 99

        Press(screen, QStringLiteral("保存过账"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("保存过账成功!!")});
        // The type 61 document just posted is the only one, and its id keys every line query
        // below.
        const int id = Count("select ID from dbjl where DJLX = 61");
        // sh is 1 once the document has been posted through 保存过账.
        QCOMPARE(Count("select sh from dbjl where ID = ?", {id}), 1);
        QCOMPARE(cs::Scalar(Tdm::current(), "select sub_wpdj from dbjlsub where sub_id = ?", {id}).toDouble(), 12.5);
        QCOMPARE(cs::Scalar(Tdm::current(), "select sub_wpje from dbjlsub where sub_id = ?", {id}).toDouble(), 50.0);
        QCOMPARE(cs::Scalar(Tdm::current(), "select sub_cbj from dbjlsub where sub_id = ?", {id}).toDouble(), 4.0);
        QCOMPARE(cs::StockQuantity(Tdm::current(), c_.store, c_.bolt), 6.0);
        // A successful post closes the screen.
        QVERIFY(!screen.isVisible());

        bool seen = false;
        // The handler runs on the screen that OpenDocument shows. seen proves that it ran, because
        // a handler that never fires would leave every check inside it unmade.
        cs::test::OnModal<Tfrm_psd>([&](Tfrm_psd* s) {
            for (const char* caption : {"保存(&S)", "删除行(&D)", "保存过账"})
                QVERIFY2(!s->commandEnabled(QString::fromUtf8(caption)), caption);
            QCOMPARE(s->draft().rowCount(), 1);
            seen = true;
        });
        // The saved document is reopened in view mode. Save, delete row and post must all be
        // disabled, while the one saved line is still loaded.
        cs::OpenDocument(61, id, cs::kViewMode);
        QVERIFY(seen);
    }

    // Worked case: quantity 10, material cost 2, unit weight 3 and processing fee 1 give a price
    // of 7, which matches 2 × 3 + 1, and an amount of 10 × 7 = 70. The line's warehouse is 门市, not
    // the header's.
    void theOtherReceiptComposesItsPriceAndTakesEachLinesWarehouse()
    {
        // The new warehouse 门市 holds no stock. The 6 nuts are posted to c_.store, which the grid
        // shows as 总仓.
        const int shop = cs::test::NewWarehouse(Tdm::current(), QStringLiteral("02"), QStringLiteral("门市"));
        PostStock(c_, c_.nut, 6, 2);
        Tfrm_qtrkd screen;
        screen.startNew();
        // This screen has no party field, and startNew sets the header's in/out type to 2.
        QVERIFY(!screen.partyEdit()->isVisibleTo(&screen));
        QCOMPARE(screen.draft().header.inOutType, 2);
        // appendRow returns the index of the new row, which every edit below addresses.
        const int row = screen.draft().appendRow();
        cs::DocumentDraft& d = screen.draft();
        d.editRow(row).line.itemId = c_.nut;
        d.edit(row, cs::LineField::Quantity, 10);
        d.edit(row, cs::LineField::MaterialCost, 2);
        d.edit(row, cs::LineField::UnitWeight, 3);
        d.edit(row, cs::LineField::ProcessingFee, 1);
        QCOMPARE(d.row(row).line.price, 7.0);
        QCOMPARE(d.row(row).line.amount, 70.0);
        // The draft was edited directly, so the grid row is reloaded to show those values before
        // grid edits are made on it.
        screen.lines()->reload(row);
        // The warehouse is chosen by name in the line.
        TGrid* grid = screen.grid();
        grid->model()->setData(grid->model()->index(row, screen.lines()->columnOf(QStringLiteral("ck_mc"))), QStringLiteral("门市"));
        QCOMPARE(d.row(row).line.warehouseId, shop);
        // The stock shown is that of the line's own warehouse.
        const int stock = screen.lines()->columnOf(QStringLiteral("sub_kcs"));
        QCOMPARE(cs::test::ColumnTexts(grid, stock).value(row), QStringLiteral("0"));
        grid->model()->setData(grid->model()->index(row, screen.lines()->columnOf(QStringLiteral("ck_mc"))), QStringLiteral("总仓"));
        QCOMPARE(cs::test::ColumnTexts(grid, stock).value(row), QStringLiteral("6"));
        // An unknown warehouse name is reported and clears the line's warehouse id to 0, rather
        // than keeping the last valid one.
        grid->model()->setData(grid->model()->index(row, screen.lines()->columnOf(QStringLiteral("ck_mc"))), QStringLiteral("无此仓"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("仓库名称不存在")});
        QCOMPARE(d.row(row).line.warehouseId, 0);
        // 门市 is set back before saving, so the saved line must carry its id.
        grid->model()->setData(grid->model()->index(row, screen.lines()->columnOf(QStringLiteral("ck_mc"))), QStringLiteral("门市"));

        // A plain save, not a post. The checks below read the line as stored: crlx 2 from the
        // header, sub_cbj 7 from the composed price and sub_clcbj 2 from the material cost.
        Press(screen, QStringLiteral("保存"));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("保存成功!!!"));
        const int id = Count("select ID from dbjl where DJLX = 13");
        QCOMPARE(Count("select crlx from dbjl where ID = ?", {id}), 2);
        QCOMPARE(Count("select sub_ckid from dbjlsub where sub_id = ?", {id}), shop);
        QCOMPARE(cs::Scalar(Tdm::current(), "select sub_cbj from dbjlsub where sub_id = ?", {id}).toDouble(), 7.0);
        QCOMPARE(cs::Scalar(Tdm::current(), "select sub_clcbj from dbjlsub where sub_id = ?", {id}).toDouble(), 2.0);
    }

    // Saving an overflow with no rows is refused before anything is written. The expected message
    // ends with a space, and the comparison requires it.
    void anOverflowWithAnEmptyGridIsRefused()
    {
        Tfrm_pyd screen;
        screen.startNew();
        QVERIFY(!screen.save(false));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("明细记录为空不能保存 ")});
        QCOMPARE(Count("select count(*) from dbjl"), 0);
        // The print design button exists on this screen, but the popup menu has no 首    张 action.
        QVERIFY(screen.button(QStringLiteral("打印设计")));
        QVERIFY(!screen.popupAction(QStringLiteral("首    张")));
    }

private:
    cs::test::ScreenCompany company_;
    Company c_;
};

QTEST_MAIN(TestStockDocumentScreens)
#include "test_stock_document_screens.moc"
