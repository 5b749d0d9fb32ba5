// The sales order report screens: the search finds a partly delivered order
// and opens it, runs on a filter change only with the company option, and
// repairs under its wait window; a summary paints its total rows and shows
// its figures.
#include "core/db/Sql.h"
#include "core/frame/DocType.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "core/reports/ReportDef.h"
#include "core/system/tdblink.h"
#include "core/trade/OrderCommands.h"
#include "core/frame/TWEXTOOL.h"
#include "support/GridProbe.h"
#include "support/MasterData.h"
#include "support/ScreenCompany.h"
#include "ui/document/OpenDocument.h"
#include "ui/reports/ReportScreen.h"
#include "ui/reports/SalesOrderReportCommands.h"
#include "ui/widgets/TGrid.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <memory>

using namespace cs::test;

namespace {

// Returns the cell texts of the first column bound to field, or an empty list when no column is.
QStringList column(TGrid* grid, const QString& field)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->columns()[c].field == field)
            return ColumnTexts(grid, c);
    return {};
}

// Tells whether the column bound to field is visible. A field with no column counts as not shown.
bool columnShown(ReportScreen& s, const QString& field)
{
    for (int c = 0; c < s.grid()->model()->columnCount(); ++c)
        if (s.grid()->model()->columns()[c].field == field)
            return !s.grid()->view()->isColumnHidden(c);
    return false;
}

// Triggers the grid menu action whose text is exactly caption. If none matches, a failure is
// recorded with the caption as its message.
void triggerPopup(ReportScreen& s, const QString& caption)
{
    for (QAction* a : s.gridMenu()->actions())
        if (a->text() == caption) {
            a->trigger();
            return;
        }
    QFAIL(qPrintable(caption));
}

} // namespace

// Each test starts from a company holding 100 of 螺丝 received at price 2. There is also an approved
// sales order from 东方商场 for 10 at price 2, with customer order KH-9. A posted delivery of 4 is
// tied to that order's line. All are dated the server day.
class TestSalesOrderReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }
    void init()
    {
        company_.open(ScreenCompany::Login::Administrator);
        Tdm& dm = Tdm::current();
        day_ = TWEXTOOL(dm).ServerDate();
        customer_ = NewParty(dm, QStringLiteral("东方商场"), QStringLiteral("K"));
        item_ = NewItem(dm, QStringLiteral("螺丝"), QStringLiteral("A01"));
        const int store = cs::SaveWarehouse(dm, {0, QStringLiteral("01"), QStringLiteral("总仓"), {}, false});
        cs::DocumentHeader receipt;
        receipt.type = 11;
        receipt.date = day_;
        receipt.partyId = NewParty(dm, QStringLiteral("南方工厂"), QStringLiteral("G"));
        receipt.number = QStringLiteral("R1");
        receipt.warehouseId = store;
        // Stocks the warehouse with 100 before the delivery below takes 4 out.
        cs::SaveAndPostDocument(dm, receipt, {line(100)});

        cs::OrderHeader h;
        h.type = code(cs::OrderKind::Sales);
        h.partyId = customer_;
        h.date = day_;
        h.dueDate = day_;
        h.currency = QStringLiteral("RMB");
        h.customerOrderNo = QStringLiteral("KH-9");
        cs::OrderLine l;
        l.itemId = item_;
        l.quantity = 10;
        l.price = l.priceExTax = 2;
        l.amount = 20;
        order_ = cs::SaveOrder(dm, h, {l}, cs::AfterSave::Approve);
        // The order has one line, and its AUTOID is read back so the delivery line can point at
        // it.
        const int orderLine = cs::Scalar(dm, QStringLiteral("select AUTOID from xs_ddsub where SUB_FID = ?"), {order_}).toInt();

        cs::DocumentHeader delivery;
        delivery.type = 21;
        delivery.date = day_;
        delivery.partyId = customer_;
        delivery.number = QStringLiteral("X1");
        delivery.warehouseId = store;
        cs::DocumentLine d = line(4);
        d.orderId = order_;
        // Tying the delivery line to the order line leaves the order partly delivered: 4 of 10,
        // state 未完成.
        d.orderLineId = orderLine;
        cs::SaveAndPostDocument(dm, delivery, {d});
    }
    void cleanup() { company_.close(); }

    void searchFindsThePartlyDeliveredOrderAndOpensIt()
    {
        std::unique_ptr<ReportScreen> s(cs::NewSalesOrderSearch());
        QCOMPARE(s->windowTitle(), QStringLiteral("销售订单查询"));
        auto* kind = qobject_cast<QComboBox*>(s->filterWidget(cs::ReportFilter::OrderKind));
        // On this screen the order kind is fixed to sales orders and cannot be changed.
        QVERIFY(kind && !kind->isEnabled());
        QCOMPARE(kind->currentText(), QStringLiteral("销售订单"));
        QCOMPARE(s->grid()->model()->rowCount(), 0); // nothing runs on opening

        s->button(QStringLiteral("查找"))->click();
        QCOMPARE(column(s->grid(), QStringLiteral("djbh")).size(), 1);
        QCOMPARE(column(s->grid(), QStringLiteral("sub_fhsl")), QStringList{QStringLiteral("4")});
        QCOMPARE(column(s->grid(), QStringLiteral("hzt")), QStringList{QStringLiteral("未完成")});
        // The 订单数量 footer sums the single row, giving 10.
        QCOMPARE(s->grid()->footerText(Titles(s->grid()).indexOf(QStringLiteral("订单数量"))), QStringLiteral("10"));

        int opened = 0;
        // The value "none" marks an opener that was never called. An empty string means it was
        // called outside view mode.
        QString openedMode = QStringLiteral("none");
        const auto previous = cs::RegisterDocumentScreen(code(cs::OrderKind::Sales), [&](int id, bool viewMode) {
            opened = id;
            openedMode = viewMode ? cs::kViewMode : QString();
            return false;
        });
        s->button(QStringLiteral("调阅单据"))->click();
        QCOMPARE(opened, order_);
        QCOMPARE(openedMode, QString()); // the order itself, not a view of it
        opened = 0;
        s->show();
        s->grid()->view()->setCurrentIndex(s->grid()->model()->index(0, 0));
        // Double-clicking needs the screen shown and a current row. It opens the same order again.
        DoubleClickCurrentRow(s->grid()->view());
        QCOMPARE(opened, order_);
        cs::RegisterDocumentScreen(code(cs::OrderKind::Sales), previous);

        // "复制到查询栏" fills the party, item and customer order filters.
        triggerPopup(*s, QStringLiteral("复制到查询栏"));
        // The copied values come from the current row: the customer, the item name and KH-9.
        QCOMPARE(s->params().partyName, QStringLiteral("东方商场"));
        QCOMPARE(s->params().itemText, QStringLiteral("螺丝"));
        QCOMPARE(s->params().customerOrderNo, QStringLiteral("KH-9"));

        // "修复" runs under its wait window and leaves the delivered figures.
        triggerPopup(*s, QStringLiteral("修复"));
        // The wait text was shown, and the wait window is closed again by the time the action
        // returns.
        QVERIFY(company_.messages->waits.contains(QStringLiteral("正在处理，请稍候")));
        QVERIFY(!company_.messages->waitOpen);
        // After the repair the delivered 4 are unchanged.
        QCOMPARE(column(s->grid(), QStringLiteral("sub_fhsl")), QStringList{QStringLiteral("4")});
    }

    void aFilterChangeSearchesOnlyWithTheCompanyOption()
    {
        for (const bool on : {false, true}) {
            // The option row is written off, then on. LoadParameters rereads the stored parameters
            // before the screen is built, so the screen sees the new value.
            cs::Exec(Tdm::current(), QStringLiteral("update sys_xtcs set value1 = ? where ID = 2"), {on ? 1 : 0});
            tdblink::of(Tdm::current()).LoadParameters();
            std::unique_ptr<ReportScreen> s(cs::NewSalesOrderSearch());
            auto* party = qobject_cast<QLineEdit*>(s->filterWidget(cs::ReportFilter::PartyName));
            QVERIFY(party);
            // One character is typed into the party filter. With the option on, the search runs at
            // once and finds the order; with it off, the grid stays empty.
            QTest::sendKeyEvent(QTest::Click, party, Qt::Key_unknown, QStringLiteral("东"), Qt::NoModifier);
            QCOMPARE(party->text(), QStringLiteral("东"));
            QCOMPARE(s->grid()->model()->rowCount(), on ? 1 : 0);
        }
    }

    void customerSummaryPaintsItsTotalRowAndShowsItsFigures()
    {
        std::unique_ptr<ReportScreen> s(cs::NewSalesOrderSummary("客户销售订单汇总表"));
        QCOMPARE(s->windowTitle(), QStringLiteral("客户销售订单汇总表"));
        // dw_mc starts hidden, before any choice text is set.
        QVERIFY(!columnShown(*s, QStringLiteral("dw_mc")));
        s->button(QStringLiteral("查找"))->click();
        // One item row has an empty wp_xh. The marked total row, labelled 合计, names the customer
        // in wp_mc. Both show jy 6, the 10 ordered less the 4 delivered.
        QCOMPARE(column(s->grid(), QStringLiteral("wp_xh")), (QStringList{QString(), QStringLiteral("合计")}));
        QCOMPARE(column(s->grid(), QStringLiteral("wp_mc")), (QStringList{QStringLiteral("螺丝"), QStringLiteral("东方商场")}));
        QCOMPARE(column(s->grid(), QStringLiteral("jy")), (QStringList{QStringLiteral("6"), QStringLiteral("6")}));
        QVERIFY(!s->grid()->isMarkedRow(0));
        QVERIFY(s->grid()->isMarkedRow(1));
        // The figure labels sum the rows: 10 ordered, 4 sold, 6 short.
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("订单数量"))->text(), QStringLiteral("订单数量：10"));
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("销售数量"))->text(), QStringLiteral("销售数量：4"));
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("余缺数量"))->text(), QStringLiteral("余缺数量：6"));

        // A filter text shows the customer's columns beside the item rows.
        cs::ReportParams p = s->params();
        // A choice text on wp_mc brings the customer's dw_mc column into view beside the item
        // rows.
        p.choiceField = QStringLiteral("wp_mc");
        p.choiceText = QStringLiteral("螺");
        s->setParams(p);
        s->button(QStringLiteral("查找"))->click();
        QVERIFY(columnShown(*s, QStringLiteral("dw_mc")));

        const QString dir = qEnvironmentVariable("CANGSHU_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            s->resize(1366, 768);
            QVERIFY(s->grab().save(QDir(dir).filePath(QStringLiteral("sales_order_customer_summary.png"))));
        }
    }

    void undeliveredListIsDueTodayAndCopiesItsRowIntoTheFilters()
    {
        std::unique_ptr<ReportScreen> s(cs::NewSalesOrderSummary("未发货销售物品汇总表"));
        // The window title is checked as it is; it differs from the name passed in.
        QCOMPARE(s->windowTitle(), QStringLiteral("未发货销售商品汇总表"));
        // The due date defaults to the server day, so the order due today is included.
        QCOMPARE(s->params().dueDate, day_);
        QVERIFY(!columnShown(*s, QStringLiteral("wp_gg")));
        s->button(QStringLiteral("查找"))->click();
        // The 4 delivered and the 6 still owed.
        QCOMPARE(column(s->grid(), QStringLiteral("sub_sjfs")), QStringList{QStringLiteral("4")});
        QCOMPARE(column(s->grid(), QStringLiteral("jy")), QStringList{QStringLiteral("6")});
        // From this report the copy also fills the item number, A01, besides the party and item
        // name.
        triggerPopup(*s, QStringLiteral("复制到查询栏"));
        QCOMPARE(s->params().partyName, QStringLiteral("东方商场"));
        QCOMPARE(s->params().itemNumber, QStringLiteral("A01"));
        QCOMPARE(s->params().itemText, QStringLiteral("螺丝"));
    }

private:
    // Builds a line of the test item at price 2 with no discount. The amount is quantity times 2,
    // so 100 gives 200 and 4 gives 8.
    cs::DocumentLine line(double quantity)
    {
        cs::DocumentLine l;
        l.itemId = item_;
        l.quantity = quantity;
        l.price = l.priceExTax = l.costPrice = l.priceBeforeDiscount = 2;
        l.amount = quantity * 2;
        l.discountFactor = 1;
        return l;
    }

    ScreenCompany company_;
    QDate day_;
    // The ids created in init.
    int customer_ = 0, item_ = 0, order_ = 0;
};

QTEST_MAIN(TestSalesOrderReports)
#include "test_sales_order_reports.moc"
