// "初始库存数量": the item tree level by level, the dialog "初始数量登记" on an
// item of the chosen warehouse entering its opening stock, and "返回".
#include "core/inventory/StockAndCost.h"
#include "support/ModalDialog.h"
#include "ui/inventory/Tfrm_cskc.h"
#include "ui/support/DocumentScreenSupport.h"
#include "ui/widgets/CodeLevelDrill.h"

#include <QComboBox>
#include <QLineEdit>

using namespace doc_test;

class TestOpeningStockScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }
    void init()
    {
        // Each test logs in as administrator on a freshly opened company and builds the fixture
        // data again, and cleanup closes it, so no entry from one test is seen by the next.
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        c_ = MakeCompany();
    }
    void cleanup() { company_.close(); }

    void anItemsOpeningStockIsEnteredFromItsLevel()
    {
        Tfrm_cskc screen;
        TGrid* grid = screen.grid();
        // The top level: the parties' item categories.
        const int supplierRow = cs::test::SelectRow(grid, QStringLiteral("wp_mc"), QStringLiteral("甲供应商"));
        QVERIFY(supplierRow >= 0);
        // Opening a top-level row goes one level down, so levels() then holds the root and the
        // supplier's level.
        screen.openRow(supplierRow);
        QCOMPARE(screen.levels().size(), 2);
        const int bolt = cs::test::SelectRow(grid, QStringLiteral("id"), c_.bolt);
        QVERIFY(bolt >= 0);
        {
            // Without a warehouse an item opens nothing.
            cs::test::ShowWatch<Tfrm_cskcdj> none;
            // No warehouse is chosen yet, so the watch must see no registration dialog appear.
            screen.openRow(bolt);
            QVERIFY(!none.opened);
        }

        screen.chooseWarehouse(QStringLiteral("总仓"));
        bool entered = false;
        cs::test::OnModal<Tfrm_cskcdj>([&](Tfrm_cskcdj* d) {
            d->quantityEdit()->setText(QStringLiteral("10"));
            d->priceEdit()->setText(QStringLiteral("5"));
            // The key press is added to the "5" already typed, so the price reads 55 and the
            // amount becomes 10 × 55 = 550.00. This shows the amount follows each keystroke. The
            // price is set back to 5 before confirming.
            QTest::keyClick(d->priceEdit(), Qt::Key_5);
            QCOMPARE(d->amountEdit()->text(), QStringLiteral("550.00")); // 10 × 55 as typed
            d->priceEdit()->setText(QStringLiteral("5"));
            entered = d->confirm();
        });
        // The handler is registered first because the dialog runs modally inside openRow.
        screen.openRow(cs::test::SelectRow(grid, QStringLiteral("id"), c_.bolt));
        QVERIFY(entered);
        QCOMPARE(cs::StockQuantity(Tdm::current(), c_.store, c_.bolt), 10.0);
        const int row = cs::test::SelectRow(grid, QStringLiteral("id"), c_.bolt);
        // The reloaded row shows the entered value, 10 × 5 = 50.
        QCOMPARE(grid->dataSet()->value(row, QStringLiteral("sub_wpje")).toDouble(), 50.0);
        // Exactly one type-0 record is stored, already marked sh = 1.
        QCOMPARE(Count("select count(*) from dbjl where DJLX = 0 and sh = 1"), 1);

        // Each back goes up one level, and back at the root closes the screen as Rejected.
        screen.back();
        QCOMPARE(screen.levels().size(), 1);
        screen.back();
        QCOMPARE(screen.result(), int(QDialog::Rejected));
    }

private:
    cs::test::ScreenCompany company_;
    Company c_;
};

QTEST_MAIN(TestOpeningStockScreen)
#include "test_opening_stock_screen.moc"
