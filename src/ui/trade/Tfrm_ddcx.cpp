/*
 * Lists sales and purchase orders that match a date range, a party text, an order kind and a
 * completion state, and runs commands on the order in the current row. find copies the search
 * fields into a cs::OrderSearch and replaces orders_, which grid_ shows. Commands that change an
 * order first pass currentOrder, which checks the change right for that row's order kind.
 * onCurrent then runs the command, reports it, searches again and moves back to the same order by
 * ID. The grid's popup menu narrows orders_ to the ticked rows or shows all rows again.
 */
#include "ui/trade/Tfrm_ddcx.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "core/trade/OrderCommands.h"
#include "core/trade/OrderList.h"
#include "ui/document/OpenDocument.h"
#include "ui/widgets/GridTools.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString orderRight(int kind)
{
    // Only the sales kind maps to the sales right; every other kind value, purchase included, is
    // checked against the purchase right.
    return kind == code(cs::OrderKind::Sales) ? QStringLiteral("销售订单.修改") : QStringLiteral("采购订单.修改");
}

} // namespace

Tfrm_ddcx::Tfrm_ddcx(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("订单查找"));
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    layout->addLayout(search);
    // The default range runs from the first day of the server's current month to the server's
    // today, so a server date on the 17th gives the 1st to the 17th of that month.
    const QDate today = TWEXTOOL(Tdm::current()).ServerDate();
    const auto dateEdit = [this](const QDate& d) {
        auto* e = new QDateEdit(d, this);
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return e;
    };
    from_ = dateEdit(QDate(today.year(), today.month(), 1));
    to_ = dateEdit(today);
    party_ = new QLineEdit(this);
    kind_ = new QComboBox(this);
    // The item order is fixed because the constructor selects by index: index 1 is sales and index
    // 2 is purchase.
    kind_->addItem(QStringLiteral("全部订单"), 0);
    kind_->addItem(QStringLiteral("销售订单"), code(cs::OrderKind::Sales));
    kind_->addItem(QStringLiteral("采购订单"), code(cs::OrderKind::Purchase));
    state_ = new QComboBox(this);
    state_->addItem(QStringLiteral("二者"), int(cs::OrderSearch::State::Both));
    state_->addItem(QStringLiteral("已完成"), int(cs::OrderSearch::State::Completed));
    state_->addItem(QStringLiteral("未完成"), int(cs::OrderSearch::State::Open));
    // An operator who sees only one kind of order finds that kind alone.
    if (const Tkh_yhyinfo* op = cs::CurrentOperator()) {
        const bool sales = cs::CommandAllowed(*op, QStringLiteral("销售订单")),
                   purchase = cs::CommandAllowed(*op, QStringLiteral("采购订单"));
        // The box is preset and locked only when exactly one kind is allowed. With sales allowed
        // and purchase refused it shows index 1, sales. With both kinds allowed, or neither, the
        // operator can still choose.
        if (sales != purchase) {
            kind_->setCurrentIndex(sales ? 1 : 2);
            kind_->setEnabled(false);
        }
    }
    for (const auto& [caption, field] : std::initializer_list<std::pair<QString, QWidget*>>{{QStringLiteral("起始日期："), from_},
                                                                                            {QStringLiteral("终止日期："), to_},
                                                                                            {QStringLiteral("单位名称："), party_},
                                                                                            {QStringLiteral("订单类型："), kind_},
                                                                                            {QStringLiteral("状态："), state_}}) {
        search->addWidget(new QLabel(caption, this));
        search->addWidget(field);
    }
    auto* findButton = new QPushButton(QStringLiteral("查找"), this);
    findButton->setObjectName(QStringLiteral("查找"));
    connect(findButton, &QPushButton::clicked, this, &Tfrm_ddcx::find);
    search->addWidget(findButton);
    search->addStretch();

    grid_ = new TGrid(this);
    // orders_ has an ID field before the first search, so the grid is bound to a data set from the
    // start.
    orders_.setFields({QStringLiteral("ID")});
    grid_->setDataSet(&orders_);
    layout->addWidget(grid_, 1);
    const auto column = [](const char* field, const char* title, int width, bool visible = true) {
        GridColumn c;
        c.field = QString::fromUtf8(field);
        c.title = QString::fromUtf8(title);
        c.width = width;
        c.visible = visible;
        return c;
    };
    // The tick column is the only editable column. "只显示打勾" filters on its "chk" field with the
    // value "1".
    GridColumn tick = column("chk", "选择", 40);
    tick.check = true;
    tick.readOnly = false;
    grid_->setColumns({tick, column("DJBH", "单据编号", 110), column("DJRQ", "登记日期", 90), column("jhrq", "交货日期", 90),
                       column("ZDR", "制单人", 70), column("dw_mc", "单位名称", 150), column("djzt_c", "完成状态", 60),
                       column("wcbz", "完成备注", 80), column("khddh", "客户订单号", 100), column("djlx_c", "订单类型", 80),
                       column("shzt_c", "审核否", 60), column("ztsm", "状态说明", 100), column("BZ", "备注", 140),
                       column("rkzt_c", "状态", 60, false)});
    // A double click opens the row the same way as "编辑.&E". Like that button, it skips the right
    // check that currentOrder makes.
    connect(grid_->view(), &QTableView::doubleClicked, this, &Tfrm_ddcx::edit);

    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    // Each button takes its caption as object name so button() can find it. The layout reparents
    // each button to buttons_, which is the widget button() searches.
    const auto add = [this, row](const QString& caption, std::function<void()> run, bool visible = true) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(caption);
        b->setVisible(visible);
        // run is moved into the slot, so each connection keeps its own copy of the command.
        connect(b, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
        row->addWidget(b);
    };
    add(QStringLiteral("导出Excel"), [this] { ExportGridToExcel(grid_); });
    add(QStringLiteral("打印"), [this] { PrintGrid(grid_, QStringLiteral("订单列表")); });
    add(QStringLiteral("编辑.&E"), [this] { edit(); });
    add(QStringLiteral("删除"), [this] { deleteOrder(); });
    add(QStringLiteral("取消完成"), [this] { cancelCompletion(); });
    add(QStringLiteral("审核"), [this] { approve(); });
    add(QStringLiteral("反审"), [this] { unapprove(); });
    // "强制完成" is built hidden. It can still be reached through button() and forceComplete.
    add(
        QStringLiteral("强制完成"), [this] { forceComplete(); }, false);
    add(QStringLiteral("退出.&Q"), [this] { cs::CloseHostedScreen(this); });
    row->addStretch();
    layout->addWidget(buttons_);

    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("只显示打勾")), &QAction::triggered, this, [this] {
        orders_.setFilter(QStringLiteral("chk"), QStringLiteral("1"));
        grid_->refresh();
    });
    connect(menu->addAction(QStringLiteral("显示所有")), &QAction::triggered, this, [this] {
        orders_.clearFilter();
        grid_->refresh();
    });
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates, so it is mapped from the viewport to place
    // the menu at the click.
    connect(grid_->view(), &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(grid_->view()->viewport()->mapToGlobal(at)); });
}

QPushButton* Tfrm_ddcx::button(const QString& caption) const { return buttons_->findChild<QPushButton*>(caption); }

void Tfrm_ddcx::find()
{
    cs::OrderSearch s;
    s.from = from_->date();
    s.to = to_->date();
    s.partyText = party_->text();
    s.kind = kind_->currentData().toInt();
    s.state = cs::OrderSearch::State(state_->currentData().toInt());
    cs::DataSet found;
    // The query fills a local set. If runCommand reports failure, orders_ and the grid keep the
    // previous results.
    if (!cs::runCommand([&] { found = cs::FindOrders(Tdm::current(), s); }))
        return;
    orders_ = std::move(found);
    // The grid is bound again and refreshed after the contents of orders_ are replaced.
    grid_->setDataSet(&orders_);
    grid_->refresh();
}

int Tfrm_ddcx::currentOrder()
{
    // The current row is -1 when the view has no current index. That case and an empty list both
    // give 0 with no message.
    const int r = grid_->view()->currentIndex().row();
    if (orders_.recordCount() == 0 || r < 0)
        return 0;
    // The row's djlx value chooses which change right is needed. A refused right gives 0, so
    // callers treat it like having no order.
    const int kind = orders_.value(r, QStringLiteral("djlx")).toInt();
    if (!cs::runCommand([&] { cs::RequireCommandRight(orderRight(kind)); }))
        return 0;
    return orders_.value(r, QStringLiteral("ID")).toInt();
}

void Tfrm_ddcx::onCurrent(const std::function<void(int id)>& command, const QString& done)
{
    const int id = currentOrder();
    // A failed command stops here, so no success message is shown and no new search runs.
    if (id <= 0 || !cs::runCommand([&] { command(id); }))
        return;
    cs::messages().info(done, QStringLiteral("提示"));
    // The new search uses whatever the search fields hold now. locate gives a negative row when
    // the changed order is no longer listed, and the current index is then left as the new search
    // set it.
    find();
    const int at = orders_.locate(QStringLiteral("ID"), id);
    if (at >= 0)
        grid_->view()->setCurrentIndex(grid_->model()->index(at, 0));
}

void Tfrm_ddcx::edit()
{
    const int r = grid_->view()->currentIndex().row();
    if (orders_.recordCount() == 0 || r < 0)
        return;
    // The row's kind and ID choose the document to open. No change right is checked here.
    cs::OpenDocument(orders_.value(r, QStringLiteral("djlx")).toInt(), orders_.value(r, QStringLiteral("ID")).toInt(), QString());
}

void Tfrm_ddcx::deleteOrder()
{
    const int id = currentOrder();
    // The right check comes before the confirmation, so an operator without the right is never
    // asked.
    if (id <= 0 || !cs::messages().question(QStringLiteral("删除当前记录吗?"), QStringLiteral("提示")))
        return;
    if (!cs::runCommand([&] { cs::DeleteOrder(Tdm::current(), id); }))
        return;
    cs::messages().info(QStringLiteral("删除成功"), QStringLiteral("提示"));
    // There is no reselection after the search because the deleted order is gone.
    find();
}

void Tfrm_ddcx::cancelCompletion()
{
    onCurrent([](int id) { cs::CancelOrderCompletion(Tdm::current(), id); }, QStringLiteral("取消完成设置成功"));
}

void Tfrm_ddcx::forceComplete()
{
    onCurrent([](int id) { cs::ForceCompleteOrder(Tdm::current(), id); }, QStringLiteral("强制完成设置成功"));
}

void Tfrm_ddcx::approve()
{
    // Approving and withdrawing approval show the same success text.
    onCurrent([](int id) { cs::ApproveOrder(Tdm::current(), id); }, QStringLiteral("处理成功"));
}

void Tfrm_ddcx::unapprove()
{
    onCurrent([](int id) { cs::UnapproveOrder(Tdm::current(), id); }, QStringLiteral("处理成功"));
}
