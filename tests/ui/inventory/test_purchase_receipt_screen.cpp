// The purchase receipt screen: a receipt typed from the keyboard, saved,
// posted, reopened for viewing and unposted; its refusals and the question
// before unsaved input is dropped.
#include "core/inventory/StockAndCost.h"
#include "core/trade/PriceCommands.h"
#include "support/ModalDialog.h"
#include "support/TestOperator.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/inventory/PurchaseDocumentCommands.h"
#include "ui/inventory/PurchaseScreens.h"
#include "ui/print/ReportPreview.h"
#include "ui/support/DocumentScreenSupport.h"
#include "ui/trade/Tfrm_lsjgxz.h"
#include "ui/widgets/TabHost.h"

#include <QAction>
#include <QTabWidget>

using namespace doc_test;

class TestPurchaseReceiptScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        // Registered once for the whole run, and the menu-command test relies on it.
        cs::RegisterPurchaseDocumentCommands();
    }
    void init()
    {
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        c_ = MakeCompany();
    }
    void cleanup() { company_.close(); }

    void keyboardEntrySavesTheLinesInGridOrder()
    {
        Tfrm_rkdgl screen;
        screen.startNew();
        QVERIFY(screen.numberEdit()->text().startsWith(QStringLiteral("RK")));
        // A quantity, then the price before discount; the rest follows from it.
        EnterDocument(screen, QStringLiteral("甲供应商"), {{"A02", "4", "2.5"}, {"ls", "10", "1.13"}});
        // The two typed lines plus the blank line that Enter opened.
        QCOMPARE(screen.draft().rowCount(), 3); // Enter after the last cell opened a new line
        // 4 × 2.5 = 10 plus 10 × 1.13 = 11.3 gives 21.3.
        QCOMPARE(screen.grid()->footerText(screen.lines()->columnOf("sub_wpje")), QStringLiteral("21.3"));
        QVERIFY(screen.isModified());

        Press(screen, QStringLiteral("保存(&S)"));
        QCOMPARE(company_.messages->infos.value(0), QStringLiteral("保存成功!!!"));
        // A plain save stores the header with sh = 0 (not posted), and the trailing blank row is
        // not stored, leaving two lines.
        QCOMPARE(Count("select count(*) from dbjl where djlx = 11 and sh = 0 and dwid = ?", {c_.supplier}), 1);
        QCOMPARE(Count("select count(*) from dbjlsub where sub_djlx = 11"), 2);
        // The second line was picked by the mnemonic of 螺栓, typed in lower case.
        QCOMPARE(Count("select sub_wpid from dbjlsub where sub_djlx = 11 order by autoid limit 1"), c_.nut);
        // 10 × 1.13 = 11.3 confirms that the "ls" line resolved to the bolt.
        QCOMPARE(cs::Scalar(Tdm::current(), "select sub_wpje from dbjlsub where sub_wpid = ?", {c_.bolt}).toDouble(), 11.3);
        QVERIFY(screen.isHidden()); // a saved receipt closes
    }

    void saveAndPostThenViewAndUnpost()
    {
        Tfrm_rkdgl screen;
        screen.startNew();
        EnterDocument(screen, QStringLiteral("甲供应商"), {{"A01", "10", "113"}});
        Press(screen, QStringLiteral("过帐保存"));
        QCOMPARE(company_.messages->infos.value(0), QStringLiteral("保存并审核过账!!!"));
        // Only one type-11 header exists, so this yields its id.
        const int id = Count("select id from dbjl where djlx = 11");
        QCOMPARE(Count("select sh from dbjl where id = ?", {id}), 1);
        QCOMPARE(cs::StockQuantity(Tdm::current(), 0, c_.bolt), 10.0);

        // Opened for viewing: the stored lines, saving unavailable, unposting possible.
        bool viewed = false;
        // Registered before OpenDocument, which runs the viewing screen modally inside the call.
        cs::test::OnModal<Tfrm_rkdgl>([&](Tfrm_rkdgl* s) {
            QCOMPARE(s->party().name, QStringLiteral("甲供应商"));
            QCOMPARE(s->draft().rowCount(), 1);
            QVERIFY(!s->commandEnabled(QStringLiteral("保存(&S)")));
            QVERIFY(!s->commandEnabled(QStringLiteral("过帐保存")));
            QVERIFY(s->commandEnabled(QStringLiteral("取消审核")));
            const QModelIndex quantity = s->grid()->model()->index(0, s->lines()->columnOf("sub_wpsl"));
            // In view mode even the quantity cells refuse editing.
            QVERIFY(!(s->grid()->model()->flags(quantity) & Qt::ItemIsEditable));
            viewed = true;
            s->button(QStringLiteral("取消审核"))->click();
        });
        QVERIFY(cs::OpenDocument(11, id, cs::kViewMode)); // closed with OK after unposting
        QVERIFY(viewed);
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("取消审核成功!!!"));
        QCOMPARE(Count("select sh from dbjl where id = ?", {id}), 0);
        // Unposting takes the 10 received units back out of stock.
        QCOMPARE(cs::StockQuantity(Tdm::current(), 0, c_.bolt), 0.0);
    }

    void tenLinesTypedAndPostedWithoutTheMouse()
    {
        Tfrm_rkdgl screen;
        screen.startNew();
        QVector<TypedLine> lines;
        for (int i = 1; i <= 10; ++i)
            lines.append({i % 2 ? QStringLiteral("A01") : QStringLiteral("A02"), QString::number(i), QStringLiteral("2")});
        EnterDocument(screen, QStringLiteral("甲供应商"), lines);
        // F9 is sent to whatever cell holds focus. QTRY waits because the command runs only after
        // the button is shown pressed.
        QTest::keyClick(Focused(), Qt::Key_F9); // the button shows itself pressed, then runs
        QTRY_COMPARE(company_.messages->infos, QStringList{QStringLiteral("保存并审核过账!!!")});
        QCOMPARE(Count("select count(*) from dbjlsub where sub_djlx = 11 and sub_sh = 1"), 10);
        // The odd lines are A01, the bolt.
        QCOMPARE(cs::StockQuantity(Tdm::current(), 0, c_.bolt), 25.0); // 1 + 3 + 5 + 7 + 9
        // The quantities 1 to 10 sum to 55, and at price 2 that makes 110.
        QCOMPARE(Count("select sum(sub_wpje) from dbjlsub"), 110);
    }

    void refusalsLeaveEverythingAsItWas_data()
    {
        QTest::addColumn<bool>("withParty");
        QTest::addColumn<QString>("message");
        QTest::newRow("no party") << false << QStringLiteral("单位名称为空，故不能保存!!!");
        // One case has no party and one has a party but no lines. Each expects its own message and
        // an unchanged database.
        QTest::newRow("no lines") << true << QStringLiteral("没有明细记录不能保存");
    }
    void refusalsLeaveEverythingAsItWas()
    {
        QFETCH(bool, withParty);
        QFETCH(QString, message);
        Tfrm_rkdgl screen;
        // An empty string means no party is entered.
        ExpectSaveRefused(screen, withParty ? QStringLiteral("甲供应商") : QString(), message, *company_.messages);
    }

    void closingWithUnsavedInputAsksFirst()
    {
        Tfrm_rkdgl screen;
        screen.startNew();
        EnterDocument(screen, QStringLiteral("甲供应商"), {{"A01", "1", "5"}});
        // The answer queue makes the question return "no", so the screen must stay open.
        company_.messages->answers = {false};
        screen.button(QStringLiteral("关闭"))->click();
        QCOMPARE(company_.messages->questions, QStringList{QStringLiteral("还没保存，是否关闭")});
        QVERIFY(screen.isVisible());
        company_.messages->answers = {true};
        screen.button(QStringLiteral("关闭"))->click();
        QVERIFY(screen.isHidden());
        // Neither attempt saved anything, so dbjl stays empty.
        QCOMPARE(Count("select count(*) from dbjl"), 0);
    }

    void theMenuCommandOpensANewReceiptInATabThatClosesAgain()
    {
        std::unique_ptr<QTabWidget> pages(cs::CreateHostPages(new QWidget));
        // The pointer is reset at the end so no command keeps using the pages after the unique_ptr
        // deletes them.
        cs::SetCommandPages(pages.get());
        QVERIFY(cs::RunCommand(QStringLiteral("采购入库单"), nullptr));
        auto* screen = qobject_cast<Tfrm_rkdgl*>(cs::ActiveHostedScreen(pages.get()));
        QVERIFY(screen);
        // The tab title is 采购进货单 even though the command is named 采购入库单.
        QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("采购进货单"));
        QVERIFY(screen->numberEdit()->text().startsWith(QStringLiteral("RK")));
        const int tab = pages->currentIndex();
        // A bare appended row is enough for the screen to count as unsaved.
        screen->draft().appendRow(); // unsaved input
        company_.messages->answers = {true};
        screen->button(QStringLiteral("关闭"))->click();
        QCOMPARE(company_.messages->questions, QStringList{QStringLiteral("还没保存，是否关闭")});
        // Answering yes hides the receipt's tab.
        QVERIFY(!pages->isTabVisible(tab));
        cs::SetCommandPages(nullptr);
    }

    void unpostingIntoNegativeStockIsRefused()
    {
        // A posted receipt unposted after its goods left is refused and stays posted.
        const int receipt = PostStock(c_, c_.bolt, 5, 2);
        // A type-12 line takes the same 5 units back out, leaving 0, so unposting the receipt
        // would drive stock to -5.
        PostLine(c_, {12, c_.supplier, QStringLiteral("TH1"), c_.bolt, 5, 2});
        Tfrm_rkdgl screen;
        screen.openDocument(receipt);
        screen.unpost();
        // The refusal names the item, the warehouse and its current quantity.
        QCOMPARE(company_.messages->infos.value(0), QStringLiteral("错误:系统产生负库存，不允许保存：螺栓 总仓 现有 0"));
        QCOMPARE(Count("select sh from dbjl where id = ?", {receipt}), 1);
    }

    void aClerkWhoMayOnlyLookCannotSave()
    {
        // The operator holds only the cgrkck right, and all three changing commands must be
        // disabled for them.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("看货员"), QStringLiteral("07"), {QStringLiteral("cgrkck")});
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("看货员")));
        Tfrm_rkdgl screen;
        screen.startNew();
        QVERIFY(!screen.commandEnabled(QStringLiteral("保存(&S)")));
        QVERIFY(!screen.commandEnabled(QStringLiteral("过帐保存")));
        QVERIFY(!screen.commandEnabled(QStringLiteral("取消审核")));
    }

    void navigationPagesThroughTheReceipts()
    {
        const int first = PostStock(c_, c_.bolt, 1, 1);
        const int second = PostStock(c_, c_.nut, 2, 1);
        Tfrm_rkdgl screen;
        screen.startNew();
        // From a new receipt, 上一张 goes to the latest stored one.
        screen.popupAction(QStringLiteral("上一张"))->trigger();
        QCOMPARE(screen.draft().header.id, second);
        screen.popupAction(QStringLiteral("首    张"))->trigger();
        QCOMPARE(screen.draft().header.id, first);
        screen.popupAction(QStringLiteral("上一张"))->trigger(); // nothing before the first
        QCOMPARE(screen.draft().header.id, first);
        screen.popupAction(QStringLiteral("末    张"))->trigger();
        QCOMPARE(screen.draft().header.id, second);
        // The second receipt holds the nut, whose item number is A02.
        QCOMPARE(screen.draft().row(0).itemNo, QStringLiteral("A02"));
    }

    void pickedItemTakesTheSuppliersPriceOfTheDate_data()
    {
        QTest::addColumn<bool>("itemPrice");
        QTest::addColumn<double>("basePrice");
        // Without option 24 the base price comes from the price record (125). With the option it
        // comes from the item's wp_cgdj (118). The other fields are expected equal in both cases.
        QTest::newRow("price record") << false << 125.0;
        QTest::newRow("option 24: the item's purchase price") << true << 118.0;
    }
    void pickedItemTakesTheSuppliersPriceOfTheDate()
    {
        QFETCH(bool, itemPrice);
        QFETCH(double, basePrice);
        // Option 24 decides where the base price of a picked item comes from.
        cs::test::SetOption(Tdm::current(), 24, itemPrice);
        cs::Exec(Tdm::current(), "update jc_wpinfo set wp_cgdj = 118 where id = ?", {c_.bolt});
        cs::PriceRecordEdit record;
        record.partyId = c_.supplier;
        record.itemId = c_.bolt;
        record.basePrice = 125;
        record.rate = 0.9;
        record.taxRate = 12.5;
        record.date = QDate::currentDate().addDays(-1);
        cs::SavePriceRecord(Tdm::current(), cs::PriceSide::Supplier, record);
        // Dated tomorrow, this record must not be picked for a receipt entered today.
        record.basePrice = 999; // applies only from tomorrow
        record.date = QDate::currentDate().addDays(1);
        cs::SavePriceRecord(Tdm::current(), cs::PriceSide::Supplier, record);

        Tfrm_rkdgl screen;
        screen.startNew();
        // The price is left empty so the line keeps the price picked with the item.
        EnterDocument(screen, QStringLiteral("甲供应商"), {{"A01", "2", ""}});
        const cs::DocumentLine& l = screen.draft().row(0).line;
        QCOMPARE(l.priceBeforeDiscount, basePrice);
        QCOMPARE(l.discountFactor, 0.9);
        QCOMPARE(l.price, 112.5);
        QCOMPARE(l.taxRate, 12.5);
        // 112.5 / (1 + 12.5%) = 100 before tax.
        QCOMPARE(l.priceExTax, 100.0);
        // 2 × 112.5 = 225.
        QCOMPARE(l.amount, 225.0);
    }

    void historyPriceIsTakenIntoTheLine()
    {
        PostStock(c_, c_.bolt, 1, 3.5);
        Tfrm_rkdgl screen;
        screen.startNew();
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // F4 with neither party nor item is refused with a message.
        QTest::keyClick(&screen, Qt::Key_F4); // neither party nor item yet
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("物品名称，单位名称不能为空!!!")});

        EnterDocument(screen, QStringLiteral("甲供应商"), {{"A01", "4", "1"}});
        screen.lines()->reload(0);
        // The history dialog lists the single earlier posting at 3.5, and choose() takes it.
        cs::test::OnModal<Tfrm_lsjgxz>([](Tfrm_lsjgxz* d) {
            QCOMPARE(d->grid()->model()->rowCount(), 1);
            d->choose();
        });
        QTest::keyClick(&screen, Qt::Key_F4);
        QCOMPARE(screen.draft().row(0).line.price, 3.5);
        // 4 × 3.5 = 14.
        QCOMPARE(screen.draft().row(0).line.amount, 14.0);
    }

    void insertRowGoesBeforeTheCurrentRowAndRenumbers()
    {
        const int stored = PostStock(c_, c_.bolt, 1, 1);
        Tfrm_rkdgl screen;
        screen.openDocument(stored);
        screen.draft().appendRow();
        screen.lines()->reload(1);
        // Row 1 is current. The blank row is inserted there, the old row 1 moves to 2, and
        // positions are renumbered 0, 1, 2.
        screen.popupAction(QStringLiteral("插入行"))->trigger();
        QCOMPARE(screen.draft().rowCount(), 3);
        QVERIFY(screen.draft().row(1).isBlank());
        QCOMPARE(screen.lines()->currentRow(), 2); // the row that was current
        for (int r = 0; r < 3; ++r)
            QCOMPARE(screen.draft().row(r).line.position, double(r));
        // After deleting, the stored A01 line remains first.
        screen.popupAction(QStringLiteral("删除行"))->trigger();
        QCOMPARE(screen.draft().rowCount(), 2);
        QCOMPARE(screen.draft().row(0).itemNo, QStringLiteral("A01"));
    }

    void printsTheStoredReceipt()
    {
        const int id = PostStock(c_, c_.bolt, 3, 2);
        Tfrm_rkdgl screen;
        screen.startNew();
        screen.show();
        screen.partyEdit()->setText(QStringLiteral("甲供应商"));
        screen.partyEntered();
        // Printing is refused until the receipt has been stored.
        screen.button(QStringLiteral("打印(&P)"))->click(); // nothing stored to print yet
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("请先保存单据!!!")});

        screen.openDocument(id);
        bool previewed = false;
        // Scans every item on every page for the bolt's name.
        cs::test::OnModal<cs::ReportPreview>([&](cs::ReportPreview* p) {
            for (const auto& page : p->report().pages)
                for (const auto& item : page)
                    previewed = previewed || item.text.contains(QStringLiteral("螺栓"));
        });
        screen.button(QStringLiteral("打印(&P)"))->click();
        QVERIFY(previewed); // the stored line is on the page
    }

private:
    cs::test::ScreenCompany company_;
    Company c_;
};

QTEST_MAIN(TestPurchaseReceiptScreen)
#include "test_purchase_receipt_screen.moc"
