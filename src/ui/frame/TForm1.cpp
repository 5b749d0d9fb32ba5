/*
 * Main window that puts three of its own actions into the menu and tool bar, builds the menu from
 * the command registry, and hosts the navigation window in its centre. It also runs a five-pane
 * status bar with a calculator button. The status texts are filled on the first show, and a
 * one-second timer then keeps the clock and operator panes current. Logout starts a new instance
 * through the replaceable launcher before closing this one.
 */
#include "ui/frame/TForm1.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/Session.h"
#include "ui/frame/Commands.h"
#include "ui/frame/MainMenu.h"
#include "ui/frame/Tfrm_xtdh.h"
#include "ui/widgets/Calculator.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("仓鼠进销存 — 小型企业进销存管理"));
    // A fixed floor instead of the layout's: the status panes' texts change
    // while the program runs and must not push the window's minimum around.
    setMinimumSize(640, 480);

    exitAction_ = new QAction(QStringLiteral("退出"), this);
    // 退出 confirms first, while 退出系统 below closes at once.
    connect(exitAction_, &QAction::triggered, this, &TForm1::askAndExit);
    logoutAction_ = new QAction(QStringLiteral("注销"), this);
    connect(logoutAction_, &QAction::triggered, this, &TForm1::logout);
    quitAction_ = new QAction(QStringLiteral("退出系统"), this);
    connect(quitAction_, &QAction::triggered, this, &QWidget::close);

    // Commands are registered before the menu and the navigation window bind their entries by
    // name.
    cs::RegisterAllCommands();
    // Only these two captions reuse the window's actions; 退出 goes to the tool bar instead.
    menus_ = cs::BuildMainMenu(menuBar(), {{QStringLiteral("注销"), logoutAction_}, {QStringLiteral("退出系统"), quitAction_}});

    navigation_ = new Tfrm_xtdh(this);
    navigation_->toolBar()->addAction(exitAction_);
    setCentralWidget(navigation_);

    // Pane 0 takes the stretch and stays free for hints.
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        panes_[i] = new QLabel(this);
        if (i == 0)
            statusBar()->addWidget(panes_[i], 1);
        else
            statusBar()->addPermanentWidget(panes_[i]);
    }
    addCalculatorPane();

    // arguments().mid(1) drops the program path, which startDetached takes separately.
    launcher_ = [] { return QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1)); };
}

QString TForm1::weekdayText(const QDate& date)
{
    static const char16_t* const names[] = {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};
    // % 7 turns Sunday's 7 into 0, the first name; Monday's 1 stays 1.
    return QString::fromUtf16(names[date.dayOfWeek() % 7]); // dayOfWeek: Monday 1 ... Sunday 7
}

QString TForm1::statusPaneText(int pane) const { return pane >= 0 && pane < int(panes_.size()) ? panes_[pane]->text() : QString(); }

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Filled only on the first show, because each fill starts another timer and queries the server
    // date again.
    if (!statusFilled_) {
        statusFilled_ = true;
        fillStatusBar();
    }
}

void TForm1::fillStatusBar()
{
    panes_[1]->setText(QStringLiteral("操作员：") + cs::CurrentSession().operatorName);
    QString serverDate;
    // If the query does not finish, serverDate stays empty and the pane shows the label without a
    // date.
    cs::runCommand([&] { serverDate = TWEXTOOL::ShortDateText(TWEXTOOL(Tdm::current()).ServerDate()); });
    panes_[2]->setText(QStringLiteral("登陆日期：") + serverDate + QStringLiteral(";   版本号：") + QStringLiteral(CANGSHU_VERSION));
    panes_[3]->setText(weekdayText(QDate::currentDate()));
    // Runs once right away so the clock pane is not blank for the first second.
    tick();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &TForm1::tick);
    clock->start(1000);
}

void TForm1::addCalculatorPane()
{
    calculator_ = new QToolButton(this);
    calculator_->setAutoRaise(true);
    calculator_->setIcon(cs::CalculatorIcon());
    calculator_->setToolTip(QStringLiteral("计算器"));
    calculatorProgram_ = cs::FindCalculator();
    // An empty path from FindCalculator leaves the button disabled for the window's life.
    calculator_->setEnabled(!calculatorProgram_.isEmpty());
    connect(calculator_, &QToolButton::clicked, this, [this] {
        if (!QProcess::startDetached(calculatorProgram_, {}))
            cs::messages().info(QStringLiteral("无法启动计算器 ") + calculatorProgram_, QStringLiteral("提示"));
    });
    statusBar()->addPermanentWidget(calculator_);
}

void TForm1::tick()
{
    panes_[4]->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    // The operator may rename himself under "用户密码"; the pane follows.
    const QString operatorText = QStringLiteral("操作员：") + cs::CurrentSession().operatorName;
    if (panes_[1]->text() != operatorText)
        panes_[1]->setText(operatorText);
}

void TForm1::askAndExit()
{
    if (TWEXTOOL::Confirm(QStringLiteral("是否退出系统"), 1))
        close();
}

void TForm1::logout()
{
    // The new instance starts at the login; this one ends so that only one
    // operator works in it.
    if (!launcher_ || !launcher_()) {
        cs::messages().info(QStringLiteral("无法重新启动程序，请手动启动"), QStringLiteral("提示"));
        return;
    }
    close();
}

void TForm1::endAfterRestore()
{
    cs::messages().info(QStringLiteral("请关闭程序重新启动!!!"), QStringLiteral("提示"));
    // Disconnects only when a current connection exists.
    if (Tdm::hasCurrent())
        Tdm::current().disconnect();
    close();
}
