// The sales delivery screen: a delivery typed from the keyboard with price
// proposals, saved and posted (refused into negative stock), opened for
// viewing and unposted; lines taken from an open sales order, and a delivery
// made from an order moved to another warehouse with its lines.
#include "core/inventory/StockAndCost.h"
#include "core/trade/OrderCommands.h"
#include "core/trade/OrderDraft.h"
#include "core/trade/PriceCommands.h"
#include "core/system/tdblink.h"
#include "support/MasterData.h"
#include "support/ModalDialog.h"
#include "ui/document/OpenDocument.h"
#include "ui/document/OrderLinePickDialog.h"
#include "ui/inventory/ItemPickDialog.h"
#include "ui/support/DocumentScreenSupport.h"
#include "ui/trade/SalesDocumentCommands.h"
#include "ui/trade/SalesScreens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace doc_test;

class TestSalesDeliveryScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        // Commands are registered once, before any company is opened, and serve every test.
        cs::RegisterSalesDocumentCommands();
    }
    void init()
    {
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        // MakeCompany runs after the company has been opened, and its result replaces c_ for this
        // test.
        c_ = MakeCompany();
    }
    void cleanup() { company_.close(); }

    void keyboardEntrySavesAndStaysOnTheDocument()
    {
        Tfrm_xsdgl screen;
        screen.startNew();
        // A new delivery starts with the payment note 款未付.
        QCOMPARE(screen.draft().header.paymentNote, QStringLiteral("款未付"));
        // Quantity, then the base price; the float 0 keeps it as the price.
        EnterDocument(screen, QStringLiteral("乙客户"), {{"B01", "2", "30"}, {"b02", "1", "99.5"}});
        QCOMPARE(screen.priceLabel()->text(), QStringLiteral("不含税价"));
        QVERIFY(cs::test::Titles(screen.grid()).contains(QStringLiteral("不含税价"))); // the price column says it too
        // B01 at 2 × 30 plus b02 at 1 × 99.5 gives the amount footer 159.5; the lower-case code
        // b02 still finds its item.
        QCOMPARE(screen.grid()->footerText(screen.lines()->columnOf("sub_wpje")), QStringLiteral("159.5"));

        Press(screen, QStringLiteral("保存(&S)"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("保存成功!!!")});
        QCOMPARE(company_.messages->waits.size(), 1);
        // A plain save shows one wait, whose text ends with the processing notice, and closes it
        // again.
        QVERIFY(company_.messages->waits[0].endsWith(QStringLiteral("正在处理，稍候!!!")));
        QVERIFY(!company_.messages->waitOpen);
        QVERIFY(screen.isVisible()); // the saved delivery stays on screen
        // After the save the draft header carries the stored id, and the screen is no longer
        // marked modified.
        const int id = screen.draft().header.id;
        QVERIFY(id > 0);
        QVERIFY(!screen.isModified());
        QCOMPARE(Count("select count(*) from dbjlsub where sub_id = ? and sub_fg = -1", {id}), 2);
        // The row with sub_xh 1 holds the desk, the second line typed (b02), so line numbering
        // starts at 0.
        QCOMPARE(Count("select sub_wpid from dbjlsub where sub_id = ? and sub_xh = 1", {id}), c_.desk);
    }

    void postingIsRefusedIntoNegativeStockThenPostsWithStock()
    {
        Tfrm_xsdgl screen;
        screen.startNew();
        EnterDocument(screen, QStringLiteral("乙客户"), {{"B01", "3", "30"}});
        Press(screen, QStringLiteral("保存过账"));
        // The refusal names the item, the warehouse and the quantity on hand, and the save is
        // undone in full, so no document row remains.
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:系统产生负库存，不允许保存：台灯 总仓 现有 0")});
        QCOMPARE(Count("select count(*) from dbjl"), 0); // everything rolled back
        QVERIFY(screen.isModified());                    // the input is still there

        // Five lamps go into stock; posting the three typed lamps then leaves 5 − 3 = 2.
        PostStock(c_, c_.lamp, 5, 20);
        company_.messages->infos.clear();
        Press(screen, QStringLiteral("保存过账"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("保存过账成功!!!")});
        QCOMPARE(cs::StockQuantity(Tdm::current(), 0, c_.lamp), 2.0);
        const int id = screen.draft().header.id;

        // Viewing: save, delete-line and save-and-post unavailable; unposting closes it.
        QVERIFY(!cs::OpenDocument(21, id, cs::kViewMode));
        Tfrm_xsdgl* viewed = nullptr; // shown as a window of its own without the navigation window
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<Tfrm_xsdgl*>(w); s && s != &screen && s->isVisible())
                viewed = s;
        QVERIFY(viewed && viewed != &screen);
        for (const QString& caption : {QStringLiteral("保存(&S)"), QStringLiteral("删除行(&D)"), QStringLiteral("保存过账")})
            QVERIFY2(!viewed->commandEnabled(caption), qPrintable(caption));
        QCOMPARE(viewed->draft().rowCount(), 1);
        // Unposting sets sh back to 0 and returns the three lamps, so stock is back at 5.
        viewed->button(QStringLiteral("取消审核"))->click();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("取消审核成功!!!"));
        QCOMPARE(Count("select sh from dbjl where id = ?", {id}), 0);
        QCOMPARE(cs::StockQuantity(Tdm::current(), 0, c_.lamp), 5.0);
    }

    void stockOnHandFollowsTheItemAndTheWarehouse()
    {
        PostStock(c_, c_.lamp, 13, 20);
        const int shop = cs::test::NewWarehouse(Tdm::current(), QStringLiteral("02"), QStringLiteral("门市"));
        Tfrm_xsdgl screen;
        screen.startNew();
        // The warehouse is selected through its item data, which holds the warehouse id.
        screen.warehouseBox()->setCurrentIndex(screen.warehouseBox()->findData(c_.store));
        // Priced lines, so that saving's own checks pass and the stock decides.
        EnterDocument(screen, QStringLiteral("乙客户"), {{"B01", "20", "30"}, {"B02", "1", "5"}});
        // sub_kcs is a visible column with the stock of each line's item in the header's
        // warehouse: 13 lamps and 0 desks here.
        const int stock = screen.lines()->columnOf("sub_kcs");
        QVERIFY(stock >= 0 && !screen.grid()->view()->isColumnHidden(stock));
        QCOMPARE(cs::test::ColumnTexts(screen.grid(), stock).mid(0, 2), (QStringList{"13", "0"}));
        // Switching the header warehouse to the shop changes the column to 0, and switching back
        // brings 13 again.
        screen.warehouseBox()->setCurrentIndex(screen.warehouseBox()->findData(shop));
        QCOMPARE(cs::test::ColumnTexts(screen.grid(), stock).value(0), QStringLiteral("0"));
        screen.warehouseBox()->setCurrentIndex(screen.warehouseBox()->findData(c_.store));
        // The refusal names the item, the warehouse and what it holds.
        Press(screen, QStringLiteral("保存过账"));
        // Twenty lamps against 13 on hand are refused, and the message quotes the 13.
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:系统产生负库存，不允许保存：台灯 总仓 现有 13")});
    }

    void refusals_data()
    {
        // Each row gives whether a party is entered and the message the refused save has to show.
        QTest::addColumn<bool>("withParty");
        QTest::addColumn<QString>("message");
        QTest::newRow("no party") << false << QStringLiteral("单位名称为空，故不能保存!!!");
        QTest::newRow("no lines") << true << QStringLiteral("没有明细记录不能保存?");
    }
    void refusals()
    {
        QFETCH(bool, withParty);
        QFETCH(QString, message);
        Tfrm_xsdgl screen;
        // An empty QString enters no party; with a party but no lines the other message is
        // expected.
        ExpectSaveRefused(screen, withParty ? QStringLiteral("乙客户") : QString(), message, *company_.messages);
    }

    void itemsNeedTheCustomerFirstAndComeFromHisRegion()
    {
        Tfrm_xsdgl screen;
        screen.startNew();
        // Both pickers need a party first, and each shows its own message when none is entered.
        screen.pickOrderLines();
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("请选择好单位")});
        screen.pickItems();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("请选择单位!!!"));
        // The supplier's items are no customer's: nothing to pick by their number.
        const cs::DataSet found = cs::QuickPickItems(Tdm::current(), QStringLiteral("A0"), QStringLiteral("乙客户"));
        QCOMPARE(found.recordCount(), 0);
    }

    void aTypedItemNumberIsFoundBeyondTheCustomersItems()
    {
        // The customer holds B01 and B02; A01 is held for the supplier and is
        // still found when nothing of the customer's matches.
        Tfrm_xsdgl screen;
        screen.startNew();
        // The price is left empty for the proposal to fill, and the code a01 still resolves to the
        // bolt.
        EnterDocument(screen, QStringLiteral("乙客户"), {{"a01", "3", ""}});
        QCOMPARE(screen.draft().row(0).line.itemId, c_.bolt);
        // Where the customer's items match, only they are offered.
        const cs::DataSet own = cs::QuickPickItemsPartyFirst(Tdm::current(), QStringLiteral("0"), QStringLiteral("乙客户"));
        QCOMPARE(own.recordCount(), 2);
        QCOMPARE(own.value(0, "id").toInt(), c_.lamp);
        QCOMPARE(own.value(1, "id").toInt(), c_.desk);
    }

    void tenLinesTakeFourKeysEachBesidesDigitsAndItemCodes()
    {
        Tfrm_xsdgl screen;
        screen.startNew();
        EnterDocument(screen, QStringLiteral("乙客户"), {});
        QTableView* view = screen.grid()->view();
        int keys = 0; // keys other than digits and item codes
        // Each press is counted, and qWait(0) lets queued events run so that focus can move before
        // the next key.
        const auto press = [&keys](QWidget* w, Qt::Key key) {
            QVERIFY(w);
            QTest::keyClick(w, key);
            QTest::qWait(0);
            ++keys;
        };
        for (int i = 0; i < 10; ++i) {
            // Even lines use A01 (bolt) and odd lines B02 (desk), typed into whichever widget has
            // focus.
            QTest::keyClicks(Focused(), i % 2 ? "B02" : "A01");
            press(Focused(), Qt::Key_Return);
            // Return on the code opens the quick pick, and Return in its grid takes the current
            // item.
            QTRY_VERIFY(screen.quickPick()->isVisible());
            press(screen.quickPick()->grid()->view(), Qt::Key_Return);
            QTest::keyClicks(Focused(), QString::number(i + 1));
            press(Focused(), Qt::Key_Return);
            // The price typed is "1" followed by i, so line i is priced 10 + i, with a quantity of
            // i + 1.
            QTest::keyClicks(Focused(), QStringLiteral("1%1").arg(i));
            press(Focused(), Qt::Key_Return);
            // The price's Return moves to the next row, so the loop waits for row i + 1 before
            // typing again.
            QTRY_COMPARE(view->currentIndex().row(), i + 1);
        }
        // Four counted keys per line over ten lines give 40.
        QCOMPARE(keys, 40);
        QCOMPARE(screen.draft().rowCount(), 11); // the new line waiting for the next item
        for (int i = 0; i < 10; ++i) {
            const cs::DocumentLine& l = screen.draft().row(i).line;
            QCOMPARE(l.itemId, i % 2 ? c_.desk : c_.bolt);
            QCOMPARE(l.quantity, double(i + 1));
            QCOMPARE(l.priceBeforeDiscount, double(10 + i));
        }
        // Saving stores ten line rows; the trailing empty line is not written.
        QVERIFY(screen.save(false));
        QCOMPARE(Count("select count(*) from dbjlsub where sub_id = ?", {screen.draft().header.id}), 10);
    }

    void pickedItemsLeaveTheCursorInTheFirstQuantity()
    {
        Tfrm_xsdgl screen;
        screen.startNew();
        EnterDocument(screen, QStringLiteral("乙客户"), {});
        // A search text left in the item number is replaced, not kept as a line.
        QTest::keyClicks(Focused(), "zz");
        screen.grid()->commitEdit();
        cs::test::OnModal<ItemPickDialog>([](ItemPickDialog* d) {
            d->search(); // the customer's items
            for (int r = 0; r < d->grid()->dataSet()->recordCount(); ++r)
                d->grid()->dataSet()->setValue(r, d->grid()->dataSet()->fieldIndex("gx"), 1);
            d->choose();
        });
        screen.pickItems();
        // The result is two rows: the lamp and the desk take the place of the line that held zz,
        // with none left for it.
        QCOMPARE(screen.draft().rowCount(), 2);
        QCOMPARE(screen.draft().row(0).line.itemId, c_.lamp);
        QCOMPARE(screen.draft().row(1).line.itemId, c_.desk);
        QTableView* view = screen.grid()->view();
        // The current cell is the first line's quantity, with an editor open in it.
        QCOMPARE(view->currentIndex(), screen.grid()->model()->index(0, screen.lines()->columnOf("sub_wpsl")));
        QVERIFY(view->indexWidget(view->currentIndex()));
        // Back from the modal pick dialog, the screen's window is active again.
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // Quantity, price, then the next line's quantity: its item is there.
        TypeAndEnter("4");
        PressEnter();
        QCOMPARE(view->currentIndex(), screen.grid()->model()->index(1, screen.lines()->columnOf("sub_wpsl")));
    }

    void orderLinesBecomeDeliveryLinesWithTheirOutstandingQuantity()
    {
        cs::OrderHeader order;
        // An order for the customer, ten lamps at 30, approved on save, so that its lines can be
        // picked.
        order.type = 1;
        order.partyId = c_.customer;
        order.date = order.dueDate = QDate::currentDate();
        order.customerOrderNo = QStringLiteral("KH-7");
        order.currency = QStringLiteral("RMB");
        cs::OrderLine line;
        line.itemId = c_.lamp;
        line.quantity = 10;
        line.price = 30;
        line.amount = 300;
        const int orderId = cs::SaveOrder(Tdm::current(), order, {line}, cs::AfterSave::Approve);

        Tfrm_xsdgl screen;
        screen.startNew();
        screen.show();
        screen.partyEdit()->setText(QStringLiteral("乙客户"));
        // partyEntered applies the typed name, which pickOrderLines needs before it lists any
        // lines.
        screen.partyEntered();
        cs::test::OnModal<cs::OrderLinePickDialog>([](cs::OrderLinePickDialog* d) {
            QCOMPARE(d->lines().recordCount(), 1);
            d->tickAll();
            d->chooseButton()->click();
        });
        screen.pickOrderLines();
        QCOMPARE(screen.draft().rowCount(), 1);
        const cs::DocumentLine& l = screen.draft().row(0).line;
        // The delivery line takes the outstanding 10 and keeps links to the order, to its line and
        // to its number.
        QCOMPARE(l.quantity, 10.0);
        QCOMPARE(l.orderId, orderId);
        QCOMPARE(screen.draft().row(0).itemName, QStringLiteral("台灯"));
        QVERIFY(l.orderLineId > 0);
        QVERIFY(!l.orderNumber.isEmpty());
    }

    // "生成销售单" makes the delivery for the order's warehouse. The clerk
    // sends it from another: its lines follow the header, the grid shows
    // where each line leaves from, and F9 posts from there.
    void linesMadeFromAnOrderFollowTheHeadersWarehouse()
    {
        Tdm& dm = Tdm::current();
        const int shop = cs::test::NewWarehouse(dm, QStringLiteral("02"), QStringLiteral("门市"));
        // A copy of c_ with its store set to the shop lets PostStock put five lamps into the shop.
        Company inShop = c_;
        inShop.store = shop;
        PostStock(inShop, c_.lamp, 5, 20);
        cs::OrderHeader order;
        order.partyId = c_.customer;
        order.date = order.dueDate = QDate::currentDate();
        order.currency = QStringLiteral("RMB");
        order.warehouseId = c_.store; // where nothing is held
        cs::OrderLine line;
        line.itemId = c_.lamp;
        line.quantity = 3;
        line.price = 30;
        line.amount = 90;
        // The order is saved and approved, then turned into a delivery whose id is opened below.
        const int id = cs::GenerateDocumentFromOrder(dm, cs::SaveOrder(dm, order, {line}, cs::AfterSave::Approve));

        Tfrm_xsdgl screen;
        screen.openDocument(id);
        // ck_mc is a visible column with each line's warehouse; it starts on the order's
        // warehouse, 总仓.
        const int column = screen.lines()->columnOf("ck_mc");
        QVERIFY(column >= 0 && !screen.grid()->view()->isColumnHidden(column));
        QCOMPARE(cs::test::ColumnTexts(screen.grid(), column).value(0), QStringLiteral("总仓"));
        // Changing the header warehouse also rewrites the line's warehouseId and the column text.
        screen.warehouseBox()->setCurrentIndex(screen.warehouseBox()->findData(shop));
        QCOMPARE(screen.draft().row(0).line.warehouseId, shop);
        QCOMPARE(cs::test::ColumnTexts(screen.grid(), column).value(0), QStringLiteral("门市"));
        Press(screen, QStringLiteral("保存过账"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("保存过账成功!!!")});
        // Posting three from the shop's five leaves 2 there.
        QCOMPARE(cs::StockQuantity(dm, shop, c_.lamp), 2.0);
    }

    void pickedItemTakesTheCustomersMarkedUpPriceThroughTheMasks()
    {
        // Rows 25 and 26 of sys_xtcs are changed in the table, and LoadParameters reads them again
        // so that the screen uses the new values.
        cs::Exec(Tdm::current(), "update sys_xtcs set defvalue = '0.00' where ID in (25, 26)");
        tdblink::of(Tdm::current()).LoadParameters();
        cs::PriceRecordEdit record;
        record.partyId = c_.customer;
        record.itemId = c_.lamp;
        record.basePrice = 10;
        record.rate = 5; // mark-up in percent
        record.date = QDate::currentDate();
        cs::SavePriceRecord(Tdm::current(), cs::PriceSide::Customer, record);

        Tfrm_xsdgl screen;
        screen.startNew();
        // No price is typed, so the line takes the record: discountFactor carries the rate 5, the
        // price is 10 × 1.05 = 10.5, and the amount is 3 × 10.5 = 31.5.
        EnterDocument(screen, QStringLiteral("乙客户"), {{"B01", "3", ""}});
        const cs::DocumentLine& l = screen.draft().row(0).line;
        QCOMPARE(l.priceBeforeDiscount, 10.0);
        QCOMPARE(l.discountFactor, 5.0);
        QCOMPARE(l.price, 10.5);
        QCOMPARE(l.amount, 31.5);
    }

    void discountPanelShowsWhatPostingSetWithOption10()
    {
        // A temporary screen built while option 10 is off has no total label.
        QVERIFY(!Tfrm_xsdgl().totalLabel()); // off by default
        cs::test::SetOption(Tdm::current(), 10, true);
        PostStock(c_, c_.lamp, 5, 20);
        // A posted type 21 document of two lamps at 30; the label shows 2 × 30 = 60.0.
        const int id = PostLine(c_, {21, c_.customer, QStringLiteral("XS9"), c_.lamp, 2, 30});
        Tfrm_xsdgl screen;
        screen.openDocument(id);
        QVERIFY(screen.totalLabel());
        QCOMPARE(screen.totalLabel()->text(), QStringLiteral("60.0"));
    }

    void aNewDocumentFollowsTheSaveWhenAsked()
    {
        Tfrm_xsdgl screen;
        screen.startNew();
        const QString first = screen.numberEdit()->text();
        // With this box checked, a save stores the document under the first number and then clears
        // the screen for a new document.
        screen.newAfterSave()->setChecked(true);
        EnterDocument(screen, QStringLiteral("乙客户"), {{"B02", "1", "5"}});
        Press(screen, QStringLiteral("保存(&S)"));
        QCOMPARE(Count("select count(*) from dbjl where djlx = 21 and djbh = ?", {first}), 1);
        QCOMPARE(screen.draft().header.id, 0);
        QCOMPARE(screen.draft().rowCount(), 0);
        // The new document has id 0, no lines and a different number.
        QVERIFY(screen.numberEdit()->text() != first);
    }

private:
    cs::test::ScreenCompany company_;
    Company c_;
};

QTEST_MAIN(TestSalesDeliveryScreen)
#include "test_sales_delivery_screen.moc"
