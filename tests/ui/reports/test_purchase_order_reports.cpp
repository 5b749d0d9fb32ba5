// The purchase order report screens in the navigation window's tabs: the
// supplier summary's "明细" opens the supplier's items in a tab of its own,
// and 超期采购订单 lists an overdue line at once and opens its order.
#include "core/db/Sql.h"
#include "core/frame/DocType.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/Warehouses.h"
#include "core/trade/OrderCommands.h"
#include "core/frame/TWEXTOOL.h"
#include "support/GridProbe.h"
#include "support/MasterData.h"
#include "support/ScreenCompany.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/reports/PurchaseOrderReportCommands.h"
#include "ui/reports/ReportScreen.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace cs::test;

namespace {

// Scans the model's columns for the first one bound to field and returns that column's cell texts.
// An unknown field gives an empty list, so a renamed field fails the comparison instead of reading
// a wrong column.
QStringList column(TGrid* grid, const QString& field)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->columns()[c].field == field)
            return ColumnTexts(grid, c);
    return {};
}

// Pairs each title from Titles with the view's hidden flag at the same index and keeps only the
// titles of columns the user sees, in model order.
QStringList visibleTitles(TGrid* grid)
{
    QStringList out;
    const QStringList all = Titles(grid);
    for (int c = 0; c < all.size(); ++c)
        if (!grid->view()->isColumnHidden(c))
            out << all[c];
    return out;
}

} // namespace

// Each test starts from a freshly opened company and a tab host set as the target of commands. The
// company holds one approved purchase order for 10 at price 2, due three days ago, of which a
// posted receipt has brought in 4.
class TestPurchaseOrderReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        // Registered once for the whole run, before any test asks RunCommand for these names.
        cs::RegisterPurchaseOrderReportCommands();
    }
    void init()
    {
        company_.open(ScreenCompany::Login::Administrator);
        Tdm& dm = Tdm::current();
        const QDate today = TWEXTOOL(dm).ServerDate();
        supplier_ = NewParty(dm, QStringLiteral("供应商甲"), QStringLiteral("G"));
        item_ = NewItem(dm, QStringLiteral("螺栓"), QStringLiteral("B01"));
        const int store = cs::SaveWarehouse(dm, {0, QStringLiteral("01"), QStringLiteral("总仓"), {}, false});
        cs::OrderHeader h;
        h.type = code(cs::OrderKind::Purchase);
        h.partyId = supplier_;
        // The order is dated ten days back and due three days back, so by the server date it is
        // overdue when 超期采购订单 runs.
        h.date = today.addDays(-10);
        h.dueDate = today.addDays(-3);
        h.warehouseId = store;
        cs::OrderLine l;
        l.itemId = item_;
        l.quantity = 10;
        l.price = l.priceExTax = 2;
        l.amount = 20;
        order_ = cs::SaveOrder(dm, h, {l}, cs::AfterSave::Approve);
        const cs::StoredOrder o = cs::LoadOrder(dm, order_);

        cs::DocumentHeader r;
        r.type = code(cs::DocType::PurchaseReceipt);
        r.date = today.addDays(-5);
        r.partyId = supplier_;
        r.number = QStringLiteral("R1");
        r.warehouseId = store;
        cs::DocumentLine d;
        d.itemId = item_;
        d.quantity = 4;
        d.price = d.priceExTax = d.costPrice = 2;
        d.amount = 8;
        d.discountFactor = 1;
        d.orderId = order_;
        // The receipt line points at both the order and its one stored line, which is how 4 of the
        // 10 count as arrived. The order is therefore reloaded after saving, to learn that line's
        // autoid.
        d.orderLineId = o.lines[0].autoid;
        cs::SaveAndPostDocument(dm, r, {d});

        // Commands run below open as tabs in this host. It is rebuilt in every init, so no tab is
        // left over from an earlier test.
        pages_.reset(cs::CreateHostPages(new QWidget));
        cs::SetCommandPages(pages_.get());
        pages_->resize(1366, 768);
        pages_->show(); // a hidden screen would not take its "关闭"
    }
    void cleanup()
    {
        // The command layer is pointed away first, so it holds no pointer to the host once the
        // host is destroyed.
        cs::SetCommandPages(nullptr);
        pages_.reset();
        company_.close();
    }

    void supplierDetailOpensTheSuppliersItemsInItsTab()
    {
        QVERIFY(cs::RunCommand(QStringLiteral("导航:采购订单未到供应商汇总"), nullptr));
        auto* summary = qobject_cast<ReportScreen*>(cs::ActiveHostedScreen(pages_.get()));
        QVERIFY(summary);
        QCOMPARE(pages_->tabText(pages_->currentIndex()), QStringLiteral("采购订单未到供应商汇总"));
        QCOMPARE(visibleTitles(summary->grid()),
                 (QStringList{QStringLiteral("单位编号"), QStringLiteral("单位名称"), QStringLiteral("采购订单数量"),
                              QStringLiteral("发货数量"), QStringLiteral("未到货数量")}));
        QCOMPARE(column(summary->grid(), QStringLiteral("dw_mc")), QStringList{QStringLiteral("供应商甲")});
        // 10 ordered less the 4 received leaves the 6 expected in ddsl.
        QCOMPARE(column(summary->grid(), QStringLiteral("ddsl")), QStringList{QStringLiteral("6")});

        // 明细 takes the supplier of the current row into a new screen in a tab of its own, so the
        // active screen must now be a different object.
        summary->button(QStringLiteral("明细"))->click();
        auto* items = qobject_cast<ReportScreen*>(cs::ActiveHostedScreen(pages_.get()));
        QVERIFY(items && items != summary);
        QCOMPARE(pages_->tabText(pages_->currentIndex()), QStringLiteral("采购订单物品汇总表"));
        // The tab caption and the window title differ, and each is checked as it is.
        QCOMPARE(items->windowTitle(), QStringLiteral("采购未到物品汇总表"));
        // The supplier id, not its name, is carried into the new screen's params.
        QCOMPARE(items->params().partyId, supplier_);
        QCOMPARE(column(items->grid(), QStringLiteral("wp_mc")), QStringList{QStringLiteral("螺栓")});
        QCOMPARE(column(items->grid(), QStringLiteral("cgsl")), QStringList{QStringLiteral("10")});
        QCOMPARE(column(items->grid(), QStringLiteral("shsl")), QStringList{QStringLiteral("4")});
        // je holds the same 6 still to come as the summary's ddsl.
        QCOMPARE(column(items->grid(), QStringLiteral("je")), QStringList{QStringLiteral("6")});

        // Screenshots for the documentation: CANGSHU_SCREENSHOT_DIR=docs/screenshots.
        if (const QString dir = qEnvironmentVariable("CANGSHU_SCREENSHOT_DIR"); !dir.isEmpty())
            QVERIFY(pages_->grab().save(QDir(dir).filePath(QStringLiteral("purchase_order_items.png"))));

        // "关闭" gives the tab back and returns to the summary.
        const int detailTab = pages_->currentIndex();
        items->button(QStringLiteral("关闭"))->click();
        // After 关闭 the detail's tab is no longer visible.
        QVERIFY(!pages_->isTabVisible(detailTab));
        // The very same summary object becomes active again, so it was not rebuilt.
        QCOMPARE(cs::ActiveHostedScreen(pages_.get()), summary);
    }

    void overdueOrdersListTheLineAtOnceAndOpenItsOrder()
    {
        int openedType = 0, openedId = 0;
        // The opener registered here stands in for the order screen and only records what it is
        // asked to open. previous holds the earlier opener so it can be put back at the end.
        const auto previous = cs::RegisterDocumentScreen(code(cs::OrderKind::Purchase), [&](int id, bool) {
            openedType = code(cs::OrderKind::Purchase);
            openedId = id;
            return true;
        });
        // No search is run before the grid is read, so the line must be listed as soon as the
        // screen opens.
        QVERIFY(cs::RunCommand(QStringLiteral("导航:超期采购订单"), nullptr));
        auto* screen = qobject_cast<ReportScreen*>(cs::ActiveHostedScreen(pages_.get()));
        QVERIFY(screen);
        QCOMPARE(pages_->tabText(pages_->currentIndex()), QStringLiteral("超期采购订单"));
        QCOMPARE(column(screen->grid(), QStringLiteral("wp_mc")), QStringList{QStringLiteral("螺栓")});
        // sub_sjfs holds the 4 received, and jy the 6 of the 10 still missing.
        QCOMPARE(column(screen->grid(), QStringLiteral("sub_sjfs")), QStringList{QStringLiteral("4")});
        QCOMPARE(column(screen->grid(), QStringLiteral("jy")), QStringList{QStringLiteral("6")});

        // 单据调阅 hands the order behind the current row to the opener registered above.
        screen->button(QStringLiteral("单据调阅"))->click();
        QCOMPARE(openedType, code(cs::OrderKind::Purchase));
        QCOMPARE(openedId, order_);
        // The earlier opener is put back so later tests see the real one.
        cs::RegisterDocumentScreen(code(cs::OrderKind::Purchase), previous);
    }

private:
    ScreenCompany company_;
    // Owns the tab host built in init. It is reset in cleanup only after commands stop pointing at
    // it.
    std::unique_ptr<QTabWidget> pages_;
    int supplier_ = 0, item_ = 0, order_ = 0;
};

QTEST_MAIN(TestPurchaseOrderReports)
#include "test_purchase_order_reports.moc"
