// The order screens: a sales order typed from the keyboard, approved and
// turned into a delivery of part of it, then of the rest; completion by force
// and its cancelling; the purchase order saved, approved and received; the
// refusals of a view-only clerk and of orders not saved or not approved; the
// production quantity of a new sales order line and the purchase line's MRP tick.
#include "ui/document/OpenDocument.h"
#include "ui/support/DocumentScreenSupport.h"
#include "ui/trade/OrderScreenCommands.h"
#include "ui/trade/OrderScreens.h"
#include "ui/trade/SalesDocumentCommands.h"
#include "ui/trade/SalesScreens.h"
#include "ui/trade/Tfrm_ddcx.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

using namespace doc_test;

namespace {

// Exercises the sales order screen Tfrm_xsdd, the purchase order screen Tfrm_cgdd, the delivery
// screen Tfrm_xsdgl they generate into, and the order list Tfrm_ddcx. Each test starts from a
// company rebuilt by init under the administrator, with option 7 switched on. OpenWindow returns a
// visible top-level screen of the given type other than besides, or null. Popup fires a
// context-menu action by caption, and Fulfilled reads a line's delivered quantity from the grid.
// savedSalesOrder writes an order through the core for tests that are not about typing. Messages,
// questions and captions land in company_.messages, whose answers list replies to questions in
// turn.
template <class Screen> Screen* OpenWindow(const Screen* besides = nullptr)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Screen*>(w); s && s != besides && s->isVisible())
            return s;
    return nullptr;
}

void Popup(cs::DocumentScreen& screen, const QString& caption)
{
    QAction* a = screen.popupAction(caption);
    // A failing QVERIFY2 returns only from Popup; the failure is still recorded and the caption is
    // shown in the report.
    QVERIFY2(a, qPrintable(caption));
    a->trigger();
}

double Fulfilled(cs::DocumentScreen& screen, int row)
{
    // EditRole yields the raw number rather than the display text shaped by the company's masks.
    return screen.grid()->model()->index(row, screen.lines()->columnOf(QStringLiteral("SUB_FHSL"))).data(Qt::EditRole).toDouble();
}

} // namespace

class TestOrderScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        cs::RegisterSalesDocumentCommands();
        cs::RegisterOrderScreenCommands();
    }
    void init()
    {
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        c_ = MakeCompany();
        cs::test::SetOption(Tdm::current(), 7, true);
    }
    void cleanup()
    {
        // Screens the dispatcher opened as windows of their own; deleting one
        // may take other top-level widgets with it, so they are collected first.
        QList<QPointer<QWidget>> opened;
        // Only dispatcher-opened screens that delete themselves on close are gathered here;
        // screens the tests create on the stack go out of scope on their own.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<cs::DocumentScreen*>(w) && w->testAttribute(Qt::WA_DeleteOnClose))
                opened << w;
        // A QPointer becomes null if an earlier delete already took its widget, and deleting null
        // does nothing, so no screen is freed twice.
        for (const QPointer<QWidget>& w : opened)
            delete w.data();
        company_.close();
    }

    void salesOrderIsTypedApprovedAndDeliveredInParts()
    {
        Tfrm_xsdd screen;
        screen.startNew();
        QCOMPARE(screen.currencyBox()->currentText(), QStringLiteral("RMB"));
        // Types the party and one line, B01 with quantity 10 at price 30, which gives an amount of
        // 300.
        EnterDocument(screen, QStringLiteral("乙客户"), {{"B01", "10", "30"}});
        // The amount mask of the company (0.0 unless set) shapes the sum too.
        QCOMPARE(screen.grid()->footerText(screen.lines()->columnOf("sub_wpje")), QStringLiteral("300.0"));
        Press(screen, QStringLiteral("保存(&S)"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("保存成功")});
        const int id = screen.draft().header.id;
        QVERIFY(id > 0); // the saved order stays on screen
        QCOMPARE(screen.stateLabel()->text(), QStringLiteral("未审"));
        // The typed quantity of 10 is stored on the sales line with sub_flg -1; the purchase line
        // below uses 1.
        QCOMPARE(Count("select count(*) from xs_ddsub where SUB_FID = ? and SUB_DDSL = 10 and sub_flg = -1", {id}), 1);

        // Not approved: nothing is generated.
        Press(screen, QStringLiteral("生成销售单"));
        // Generating from an unapproved order is refused before any delivery row is written.
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("错误:包括了没有审核的订单，不能保存"));
        QCOMPARE(Count("select count(*) from dbjl"), 0);

        // Approval is a context-menu action, so it is fired through Popup rather than Press.
        Popup(screen, QStringLiteral("审核"));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("处理成功"));
        QCOMPARE(screen.stateLabel()->text(), QStringLiteral("已审"));

        // Generated and opened: the delivery screen shows the open 10; the clerk delivers 4.
        PostStock(c_, c_.lamp, 20, 10);
        // The queued true answers the open-it question, so the generated delivery is opened as a
        // window that OpenWindow can find.
        company_.messages->answers = {true};
        Press(screen, QStringLiteral("生成销售单"));
        QCOMPARE(company_.messages->questions.last(), QStringLiteral("生成成功是否打开??"));
        Tfrm_xsdgl* delivery = OpenWindow<Tfrm_xsdgl>();
        QVERIFY(delivery);
        QVERIFY(QTest::qWaitForWindowActive(delivery));
        QCOMPARE(delivery->draft().rowCount(), 1);
        QCOMPARE(delivery->draft().row(0).line.quantity, 10.0);
        delivery->warehouseBox()->setCurrentIndex(delivery->warehouseBox()->findData(c_.store));
        QTableView* view = delivery->grid()->view();
        const QModelIndex quantity = delivery->grid()->model()->index(0, delivery->lines()->columnOf("sub_wpsl"));
        view->setFocus();
        view->setCurrentIndex(quantity);
        // Opening the editor first lets TypeAndEnter replace the proposed 10 with 4.
        view->edit(quantity);
        TypeAndEnter(QStringLiteral("4"));
        Press(*delivery, QStringLiteral("保存过账"));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("保存过账成功!!!"));

        // The order is reloaded so the grid shows the delivered 4; the completed label stays
        // hidden while 6 remain open.
        screen.openDocument(id);
        QCOMPARE(Fulfilled(screen, 0), 4.0);
        QVERIFY(!screen.completedLabel()->isVisibleTo(&screen));
        QCOMPARE(screen.relatedDeliveries()->count(), 2); // a blank entry and the delivery
        QCOMPARE(screen.relatedDeliveries()->itemData(1).toInt(), delivery->draft().header.id);

        // The rest: a second delivery of the open 6 completes the order.
        Press(screen, QStringLiteral("生成销售单"));
        // The second delivery carries the remaining 10 - 4 = 6, after which the order counts as
        // complete and DJZT becomes 1.
        QCOMPARE(Count("select sub_wpsl from dbjlsub where sub_id = (select max(ID) from dbjl)"), 6);
        QCOMPARE(Fulfilled(screen, 0), 10.0);
        QVERIFY(screen.completedLabel()->isVisibleTo(&screen));
        QCOMPARE(Count("select DJZT from xs_dd where ID = ?", {id}), 1);
    }

    void forceCompletionAndItsCancelling()
    {
        const int id = savedSalesOrder(true);
        Tfrm_xsdd screen;
        screen.openDocument(id);
        // Forcing completion shows the completed label and records the remark.
        Popup(screen, QStringLiteral("强制完成"));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("强制完成设置成功"));
        QVERIFY(screen.completedLabel()->isVisibleTo(&screen));
        QCOMPARE(screen.order().completionRemark, QStringLiteral("强制完成"));

        // A saved line of a completed order stays when its delete is refused.
        screen.grid()->view()->setCurrentIndex(screen.grid()->model()->index(0, 0));
        // Deleting a saved line is refused while the order is completed, and the line stays.
        Press(screen, QStringLiteral("删除行(&D)"));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("错误:已完成不能生成销售单或进货单"));
        QCOMPARE(screen.draft().rowCount(), 1);

        // Completion is cancelled and approval withdrawn first, because only an open, unapproved
        // order lets the line be deleted.
        Popup(screen, QStringLiteral("取消完成"));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("取消完成设置成功"));
        QVERIFY(!screen.completedLabel()->isVisibleTo(&screen));
        Popup(screen, QStringLiteral("反审"));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("处理成功"));
        QCOMPARE(screen.stateLabel()->text(), QStringLiteral("未审"));
        // Open and unapproved, the line goes.
        Press(screen, QStringLiteral("删除行(&D)"));
        QCOMPARE(screen.draft().rowCount(), 0);
        // The deleted line is gone from the table too, not just from the draft.
        QCOMPARE(Count("select count(*) from xs_ddsub where SUB_FID = ?", {id}), 0);
    }

    void purchaseOrderIsSavedApprovedAndReceived()
    {
        Tfrm_cgdd screen;
        screen.startNew();
        EnterDocument(screen, QStringLiteral("甲供应商"), {{"A01", "2", "113"}});
        Press(screen, QStringLiteral("保存(&S)"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("保存成功")});
        // Unlike the sales screen, the purchase screen moves on to a blank order after saving, so
        // the saved id is read back from the table.
        QCOMPARE(screen.draft().header.id, 0); // on to a new order
        const int id = Count("select max(ID) from xs_dd where djlx = 2");
        // The amount 226 is 2 × 113, stored on a purchase line with sub_flg 1.
        QCOMPARE(Count("select count(*) from xs_ddsub where SUB_FID = ? and sub_flg = 1 and SUB_DDJE = 226", {id}), 1);

        screen.openDocument(id);
        Press(screen, QStringLiteral("保存并审核"));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("保存并过账成功"));
        QCOMPARE(Count("select shzt from xs_dd where ID = ?", {id}), 1);
        // The order is reopened after approval and before generating, so the screen holds the
        // approved state.
        screen.openDocument(id);
        Press(screen, QStringLiteral("生成进货单"));
        // The receipt is a dbjlsub row of type 11 that carries the order id and the ordered
        // quantity of 2.
        QCOMPARE(Count("select count(*) from dbjlsub where sub_ddid = ? and sub_djlx = 11 and sub_wpsl = 2", {id}), 1);
    }

    void newSalesOrderProposesProductionAndPurchaseLinesTakePartInMrp()
    {
        // Projected stock 5: an order of 8 leaves 3 to produce.
        PostStock(c_, c_.lamp, 5, 10);
        Tfrm_xsdd sales;
        sales.startNew();
        EnterDocument(sales, QStringLiteral("乙客户"), {{"B01", "8", "30"}});
        Press(sales, QStringLiteral("保存(&S)"));
        QCOMPARE(Count("select sub_scsl from xs_ddsub where SUB_FID = ?", {sales.draft().header.id}), 3);

        Tfrm_cgdd purchase;
        purchase.startNew();
        EnterDocument(purchase, QStringLiteral("甲供应商"), {{"A01", "2", "113"}});
        const int column = purchase.lines()->columnOf(QStringLiteral("SUB_MRP"));
        QVERIFY(column >= 0);
        cs::DataSetModel* model = purchase.grid()->model();
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), QStringLiteral("MRP计算"));
        // Ticking the MRP column through the model sets the draft row's mrp flag, which is then
        // stored as 1.
        QVERIFY(model->setData(model->index(0, column), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(purchase.draft().row(0).mrp);
        Press(purchase, QStringLiteral("保存(&S)"));
        QCOMPARE(Count("select sub_mrp from xs_ddsub where SUB_FID = (select max(ID) from xs_dd where djlx = 2)"), 1);
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("save without lines") << true << false << "保存(&S)"
                                            << "明细记录不能为空!!!";
        QTest::newRow("purchase save without lines") << false << false << "保存(&S)"
                                                     << "明细记录不能为空";
        QTest::newRow("generate without lines") << true << false << "生成销售单"
                                                << "明细记录不能为空!!!";
        QTest::newRow("generate unsaved") << true << true << "生成销售单"
                                          << "请先保存,才能生成";
        QTest::newRow("purchase generate unsaved") << false << true << "生成进货单"
                                                   << "必须先保存数据";
    }
    void refusals()
    {
        QFETCH(bool, sales);
        QFETCH(bool, withLine);
        QFETCH(QString, command);
        QFETCH(QString, message);
        std::unique_ptr<OrderScreen> screen;
        if (sales)
            screen = std::make_unique<Tfrm_xsdd>();
        else
            screen = std::make_unique<Tfrm_cgdd>();
        screen->startNew();
        // An empty line list means only the party is typed; the optional line is then added with
        // no price.
        EnterDocument(*screen, sales ? QStringLiteral("乙客户") : QStringLiteral("甲供应商"), {});
        if (withLine)
            TypeLine(*screen, {sales ? "B01" : "A01", "1", {}});
        Press(*screen, command);
        // The refusal must be the only message, captioned 提示, and must leave no order and no
        // delivery behind.
        QCOMPARE(company_.messages->infos, QStringList{message});
        QCOMPARE(company_.messages->captions.last(), QStringLiteral("提示"));
        QCOMPARE(Count("select count(*) from xs_dd"), 0);
        QCOMPARE(Count("select count(*) from dbjl"), 0);
    }

    void viewOnlyClerkSeesTheOrderButChangesNothing()
    {
        const int id = savedSalesOrder(false);
        // Operator 丙 is given only the xsddck right and then logged in.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("丙"), QStringLiteral("03"), {QStringLiteral("xsddck")});
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("丙")));
        // The test expects the dispatcher to return false yet still open the order as a window of
        // its own.
        QVERIFY(!cs::OpenDocument(code(cs::OrderKind::Sales), id, QString()));
        Tfrm_xsdd* screen = OpenWindow<Tfrm_xsdd>();
        QVERIFY(screen);
        QCOMPARE(screen->draft().header.id, id);
        QCOMPARE(screen->draft().rowCount(), 1);
        for (const QString& caption :
             {QStringLiteral("保存(&S)"), QStringLiteral("删除行(&D)"), QStringLiteral("打印(&P)"), QStringLiteral("生成销售单")})
            QVERIFY2(!screen->commandEnabled(caption), qPrintable(caption));
        // Pressed anyway, 保存并审核 answers 无此权限 as the first and only message, and approving through
        // the menu is refused the same way.
        Press(*screen, QStringLiteral("保存并审核"));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("无此权限")});
        Popup(*screen, QStringLiteral("审核"));
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("无此权限"));
        // coalesce treats a null shzt as 0, so an order never approved passes the check.
        QCOMPARE(Count("select coalesce(shzt, 0) from xs_dd where ID = ?", {id}), 0);
    }

    void orderListFindsAndRunsTheOrderCommands()
    {
        savedSalesOrder(false);
        const int approved = savedSalesOrder(true);
        Tfrm_ddcx list;
        list.find();
        QCOMPARE(list.orders().recordCount(), 2);
        QCOMPARE(list.orders().value(0, QStringLiteral("djlx_c")).toString(), QStringLiteral("销售订单"));
        QCOMPARE(list.orders().value(1, QStringLiteral("shzt_c")).toString(), QStringLiteral("已审"));
        // With the state filter on index 1, find returns nothing because no order is completed
        // yet; the filters are reset before the commands run.
        list.stateBox()->setCurrentIndex(1); // completed: none yet
        list.find();
        QCOMPARE(list.orders().recordCount(), 0);
        list.stateBox()->setCurrentIndex(0);
        list.kindBox()->setCurrentIndex(2);
        list.find();
        QCOMPARE(list.orders().recordCount(), 0);
        list.kindBox()->setCurrentIndex(0);
        list.find();

        // Row 1 is the approved order, as its 已审 state above shows; the commands act on the
        // current row.
        list.grid()->view()->setCurrentIndex(list.grid()->model()->index(1, 1));
        list.forceComplete();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("强制完成设置成功"));
        QCOMPARE(list.grid()->view()->currentIndex().row(), 1); // back on the order
        QCOMPARE(list.orders().value(1, QStringLiteral("djzt_c")).toString(), QStringLiteral("是"));
        list.cancelCompletion();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("取消完成设置成功"));
        list.unapprove();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("处理成功"));
        QCOMPARE(Count("select coalesce(shzt, 0) from xs_dd where ID = ?", {approved}), 0);
        // A true answer confirms the delete question, and the list is refreshed to the one
        // remaining order.
        company_.messages->answers = {true};
        list.deleteOrder();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("删除成功"));
        QCOMPARE(Count("select count(*) from xs_dd where ID = ?", {approved}), 0);
        QCOMPARE(list.orders().recordCount(), 1);

        // A view-only clerk is refused.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("丙"), QStringLiteral("03"), {QStringLiteral("xsddck")});
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("丙")));
        // Row 0 is now the unapproved order that remains; approving it as 丙 is refused.
        list.grid()->view()->setCurrentIndex(list.grid()->model()->index(0, 1));
        list.approve();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("无此权限"));
    }

private:
    // A sales order of 10 lamps at 30 through the core, approved when asked.
    int savedSalesOrder(bool approve)
    {
        cs::OrderHeader h;
        h.type = code(cs::OrderKind::Sales);
        h.partyId = c_.customer;
        h.date = QDate::currentDate();
        h.dueDate = h.date;
        h.currency = QStringLiteral("RMB");
        cs::OrderLine l;
        l.itemId = c_.lamp;
        l.quantity = 10;
        l.price = 30;
        l.amount = 300;
        // SaveOrder returns the new order's id; Approve also approves the order, while Keep leaves
        // it unapproved.
        return cs::SaveOrder(Tdm::current(), h, {l}, approve ? cs::AfterSave::Approve : cs::AfterSave::Keep);
    }

    cs::test::ScreenCompany company_;
    Company c_;
};

QTEST_MAIN(TestOrderScreens)
#include "test_order_screens.moc"
