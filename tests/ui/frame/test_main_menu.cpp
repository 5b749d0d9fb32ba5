// The main menu, the navigation window and the command registry on a fresh
// SQLite company: what is offered, what a right refuses, what the working
// commands do and how screens are hosted.
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/system/ColumnSettings.h"
#include "core/system/Session.h"
#include "support/CompanyDb.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"
#include "support/ModalDialog.h"
#include "support/ScreenCompany.h"
#include "support/TestOperator.h"
#include "ui/frame/Commands.h"
#include "ui/frame/MainMenu.h"
#include "ui/frame/NavigationPage.h"
#include "ui/frame/TForm1.h"
#include "ui/frame/Tfrm_xtdh.h"
#include "ui/system/Tfrm_yhygl.h"
#include "ui/widgets/TabHost.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <memory>

namespace {

// A runner plugged in for the length of a test; the registration it replaced
// comes back afterwards.
class TestCommand {
public:
    // Without a runner of its own, the command gets one that counts its runs and returns a fresh
    // QWidget titled 测试窗体, the title a hosting tab can take. The registration RegisterCommand
    // hands back is kept and restored by the destructor, even when it is empty.
    explicit TestCommand(const QString& id, cs::CommandRunner runner = {}) : id_(id)
    {
        if (!runner)
            runner = [this](QWidget*) -> QWidget* {
                ++runs;
                auto* screen = new QWidget;
                screen->setWindowTitle(QStringLiteral("测试窗体"));
                // `last` is a QPointer, so it turns null once the screen is destroyed; tests read
                // that to see a refused or closed screen go.
                last = screen;
                return screen;
            };
        previous_ = cs::RegisterCommand(id, std::move(runner));
    }
    ~TestCommand() { cs::RegisterCommand(id_, std::move(previous_)); }
    int runs = 0;
    QPointer<QWidget> last;

private:
    QString id_;
    cs::CommandRunner previous_;
};

// Collects every action whose caption, passed through cs::PlainCaption, equals `caption`. Callers
// treat more than one match as not found.
QList<QAction*> entriesOf(const QList<QAction*>& actions, const QString& caption)
{
    QList<QAction*> out;
    for (QAction* a : actions)
        if (cs::PlainCaption(a->text()) == caption)
            out << a;
    return out;
}

// "基本资料/物品资料": the entry at that place of the menu bar.
QAction* menuEntry(TForm1& w, const QString& path)
{
    // Walks the path one level per part. Each part must match exactly one entry of the current
    // menu, and the next part is searched in that entry's submenu.
    QList<QAction*> actions = w.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        const QList<QAction*> matches = entriesOf(actions, part);
        if (matches.size() != 1)
            return nullptr;
        found = matches[0];
        // An entry without a submenu leaves an empty list, so any further part finds nothing and
        // the whole path yields nullptr.
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

// "采购管理/未开票汇总表": a button or link of the navigation page.
QPushButton* navEntry(TForm1& w, const QString& path)
{
    // The path must hold an area, a slash and a text, since parts[1] is read directly.
    const QStringList parts = path.split(QLatin1Char('/'));
    QTabWidget* areas = w.navigation()->navigationPage()->areas();
    for (int i = 0; i < areas->count(); ++i) {
        if (areas->tabText(i) != parts[0])
            continue;
        // Any push button below the area page counts, the group-box links as well as the large
        // buttons. The text is compared as shown, not through PlainCaption.
        for (QPushButton* b : areas->widget(i)->findChildren<QPushButton*>())
            if (b->text() == parts[1])
                return b;
    }
    return nullptr;
}

QAction* toolEntry(TForm1& w, const QString& text)
{
    const QList<QAction*> matches = entriesOf(w.navigation()->toolBar()->actions(), text);
    // nullptr when the text is missing or occurs more than once on the tool bar.
    return matches.size() == 1 ? matches[0] : nullptr;
}

// Triggers "nav:<area>/<text>", "tool:<text>" or a menu path as the user would.
bool trigger(TForm1& w, const QString& where)
{
    // The prefix picks the lookup, and the rest after it (4 characters for nav:, 5 for tool:) is
    // the path. The result is false only when no entry was found, not when the command refused.
    if (where.startsWith(QLatin1String("nav:"))) {
        QPushButton* b = navEntry(w, where.mid(4));
        if (!b)
            return false;
        b->click();
    } else if (where.startsWith(QLatin1String("tool:"))) {
        QAction* a = toolEntry(w, where.mid(5));
        if (!a)
            return false;
        a->trigger();
    } else {
        QAction* a = menuEntry(w, where);
        if (!a)
            return false;
        a->trigger();
    }
    return true;
}

// The entry must exist; unlike trigger, this has no not-found result.
bool entryEnabled(TForm1& w, const QString& where)
{
    if (where.startsWith(QLatin1String("nav:")))
        return navEntry(w, where.mid(4))->isEnabled();
    if (where.startsWith(QLatin1String("tool:")))
        return toolEntry(w, where.mid(5))->isEnabled();
    return menuEntry(w, where)->isEnabled();
}

QStringList openTabs(TForm1& w)
{
    QStringList out;
    QTabWidget* pages = w.navigation()->pages();
    // Starts at 1 because page 0 is the navigation page itself; hidden tabs are left out, so only
    // hosted screens are listed.
    for (int i = 1; i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            out << pages->tabText(i);
    return out;
}

int rowCount(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(Tdm::current(), sql, params).toInt(); }

} // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

private:
    cs::test::ScreenCompany company_;

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }

    // Every test here starts with the administrator logged in.
    void init() { company_.open(cs::test::ScreenCompany::Login::Administrator); }

    void cleanup()
    {
        // Deletions still queued by the test are carried out here, before close() resets the
        // operator, the recorder and the database.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        company_.close();
    }

    void everyMenuEntryIsInPlace()
    {
        // These entries exist in the menu bar but stay invisible; every path below must resolve to
        // exactly one entry, hidden or not.
        const QStringList hidden = {
            "基本资料/销售金额方案", "基本资料/预存款折扣方案",    "基本资料/预存款管理", "基本资料/成本管理",
            "基本资料/物品选择",     "日常录入/库存管理/生产入库", "日常录入/生产组装单",
        };
        const QStringList shown = {
            "基本资料/物品资料",
            "基本资料/供应商资料",
            "基本资料/客户资料",
            "基本资料/仓库资料",
            "基本资料/银行资料",
            "基本资料/部门资料",
            "基本资料/出入类型",
            "基本资料/币别资料",
            "基本资料/客户物价管理",
            "基本资料/供应商物价管理",
            "基本资料/物料清单",
            "基本资料/调用模板",
            "基本资料/业务草稿",
            "基本资料/经营历程",
            "基本资料/订单查询",
            "基本资料/发票查询",
            "基本资料/库存上下限设置",
            "基本资料/数据修复",
            "日常录入/进货管理/采购订单",
            "日常录入/进货管理/采购入库单",
            "日常录入/进货管理/采购退货单",
            "日常录入/进货管理/采购开票",
            "日常录入/进货管理/采购计划",
            "日常录入/销售管理/销售订单",
            "日常录入/销售管理/销售单录入",
            "日常录入/销售管理/销售退货单",
            "日常录入/销售管理/销售开票",
            "日常录入/销售管理/销售成本录入",
            "日常录入/库存管理/入库单",
            "日常录入/库存管理/出库单",
            "日常录入/库存管理/盘点单",
            "日常录入/库存管理/报溢单",
            "日常录入/库存管理/报损单",
            "日常录入/财务管理/销售收款单",
            "日常录入/财务管理/采购付款单",
            "日常录入/财务管理/提现或转账",
            "日常报表/订单商品查找",
            "日常报表/采购报表/进项发票汇总表",
            "日常报表/采购报表/采购入库汇总表",
            "日常报表/采购报表/采购入库明细表",
            "日常报表/采购报表/采购对账单",
            "日常报表/销售报表/销售发货汇总表",
            "日常报表/销售报表/销售开票汇总表",
            "日常报表/销售报表/销售汇总表",
            "日常报表/销售报表/销售明细表",
            "日常报表/销售报表/应收账款总账(销售单)",
            "日常报表/销售报表/应收账款总账(发票)",
            "日常报表/销售报表/销售对账单",
            "日常报表/库存报表/库存状况表",
            "日常报表/库存报表/虚拟库存状况表",
            "日常报表/库存报表/收发存报表",
            "日常报表/库存报表/缺料表",
            "日常报表/钱流报表/银行现金账款",
            "系统维护/参数设置",
            "系统维护/业务员资料",
            "系统维护/用户密码",
            "系统维护/年结处理",
            "系统维护/表单字段定义",
            "系统维护/注销",
            "系统维护/数据备份",
            "系统维护/数据恢复",
            "系统维护/数据修复",
            "系统维护/数据检查",
            "系统维护/退出系统",
            "初始化/初始银行",
            "初始化/初始库存数量",
            "初始化/初始应收",
            "初始化/初始应付",
        };
        TForm1 w;
        for (const QString& path : shown + hidden) {
            QAction* a = menuEntry(w, path);
            QVERIFY2(a, qPrintable(path));
            QCOMPARE(a->isVisible(), !hidden.contains(path));
        }
        // Enabled exactly where something runs: the working frame commands and
        // the main window's own actions; the second 数据修复 does nothing.
        for (const QString& path : shown) {
            // The runner is looked up by the last path part. For 日常录入/进货管理/采购订单, the caption 采购订单
            // is the command id.
            const QString caption = path.section(QLatin1Char('/'), -1);
            const bool works = path == QStringLiteral("基本资料/数据修复") || caption == QStringLiteral("注销")
                || caption == QStringLiteral("退出系统") || (caption != QStringLiteral("数据修复") && cs::HasCommandRunner(caption));
            QVERIFY2(menuEntry(w, path)->isEnabled() == works, qPrintable(path));
        }
        // 参数设置 is checked on its own, so the rule above cannot pass it merely because both sides
        // are false.
        QVERIFY(menuEntry(w, QStringLiteral("系统维护/参数设置"))->isEnabled());
        QVERIFY(!menuEntry(w, QStringLiteral("系统维护/数据修复"))->isEnabled());
        // The main window's own accessors must return the same objects the menu bar shows.
        QCOMPARE(w.systemMenu(), w.menu(QStringLiteral("系统维护")));
        QCOMPARE(menuEntry(w, QStringLiteral("系统维护/注销")), w.logoutAction());
        QCOMPARE(menuEntry(w, QStringLiteral("系统维护/退出系统")), w.quitAction());
    }

    // Every shown menu and entry has a mnemonic of its own within its menu.
    void everyShownEntryHasItsOwnMnemonic()
    {
        TForm1 w;
        // A queue of menus walked breadth first. Each menu gets its own key set, so the same
        // letter may serve in different menus.
        QList<QList<QAction*>> menus{w.menuBar()->actions()};
        while (!menus.isEmpty()) {
            QSet<QChar> keys;
            for (QAction* a : menus.takeFirst()) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                const QString text = a->text();
                const int amp = text.indexOf(QLatin1Char('&'));
                // The first & must have a character after it. That character, upper-cased, is the
                // key, so &a and &A clash.
                QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
                const QChar key = text.at(amp + 1).toUpper();
                QVERIFY2(!keys.contains(key), qPrintable(text));
                keys.insert(key);
                if (a->menu())
                    menus << a->menu()->actions();
            }
        }
    }

    // The command log names a menu command by its id: what ran and what was
    // refused, each with its time, under cangshu.ui.
    void commandsAreLoggedByTheirId()
    {
        const QString id = QStringLiteral("币别资料");
        bool refuse = false;
        // Returning nullptr counts as a successful run that builds no screen; setting refuse makes
        // the same runner raise.
        TestCommand command(id, [&](QWidget*) -> QWidget* {
            if (refuse)
                cs::RaiseError(QStringLiteral("币别名称不能为空"));
            return nullptr;
        });
        QStringList logged;
        {
            // Only cangshu.ui info lines are let through. The capture's destructor resets the
            // rules and the handler, so the lines are copied inside the block.
            cs::test::LogCapture capture(QStringLiteral("cangshu.ui.info=true"));
            QVERIFY(cs::RunCommand(id, nullptr));
            refuse = true;
            QVERIFY(!cs::RunCommand(id, nullptr));
            logged = cs::test::LogCapture::lines();
        }
        QCOMPARE(logged.size(), 2);
        // The millisecond figure varies, hence regular expressions; the refusal carries the shown
        // error text in parentheses.
        const QString ran = QStringLiteral("^cangshu\\.ui command 币别资料: ran in \\d+ ms$");
        const QString refused = QStringLiteral("^cangshu\\.ui command 币别资料: refused in \\d+ ms \\(错误:币别名称不能为空\\)$");
        QVERIFY2(QRegularExpression(ran).match(logged[0]).hasMatch(), qPrintable(logged[0]));
        QVERIFY2(QRegularExpression(refused).match(logged[1]).hasMatch(), qPrintable(logged[1]));
        // The refusal is also shown to the user once, with the 错误: prefix, while the successful
        // run shows nothing.
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:币别名称不能为空")});
    }

    // A misspelt command would leave its screen unreachable: it is refused.
    void unknownCommandsAreRefused()
    {
        // 物品资料表 is not a known command id, so registering or binding it throws
        // std::invalid_argument, and running it returns false.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 cs::RegisterCommand(QStringLiteral("物品资料表"), [](QWidget*) -> QWidget* { return nullptr; }));
        QAction a;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, cs::BindCommand(&a, QStringLiteral("物品资料表")));
        QVERIFY(!cs::RunCommand(QStringLiteral("物品资料表"), nullptr));
    }

    void navigationWindowLayout()
    {
        TForm1 w;
        w.show();
        QTabWidget* pages = w.navigation()->pages();
        QCOMPARE(pages->currentIndex(), 0);
        // Page 0 is the navigation page, current on show, with spaces inside its title.
        QCOMPARE(pages->tabText(0), QStringLiteral(" 导 航"));

        QStringList tools;
        // Actions with empty text, such as separators, are left out of the comparison.
        for (QAction* a : w.navigation()->toolBar()->actions())
            if (!a->text().isEmpty())
                tools << a->text();
        QCOMPARE(tools, QStringList({"待审单据", "已审单据", "发票查询", "订单查询", "退出"}));

        QTabWidget* areas = w.navigation()->navigationPage()->areas();
        QCOMPARE(areas->tabPosition(), QTabWidget::West);
        QStringList titles;
        for (int i = 0; i < areas->count(); ++i)
            titles << areas->tabText(i);
        QCOMPARE(titles, QStringList({"销售管理", "采购管理", "仓库管理", "财务管理", "基础管理"}));
        // The area tabs run down the west side, each 100 by 30 pixels.
        QCOMPARE(areas->tabBar()->tabRect(0).size(), QSize(100, 30));

        const struct {
            const char* area;
            QStringList buttons, links;
        } expected[] = {
            {"销售管理",
             {"销售订单", "销售单", "销售开票", "销售退货单", "销售收款单", "客户价格查找"},
             {"销售订单查找", "客户销售订单汇总表", "销售订单物品汇总表", "未发货销售物品汇总表", "发出销售物品汇总表",
              "客户销售物品汇总表", "未开票汇总表", "应收账款汇总表", "往来账款对账单", "客户销售月汇总表", "销售出库汇总表",
              "按销售员明细表"}},
            {"采购管理",
             {"采购订单", "采购进货单", "进货退货单", "采购开票", "采购付款单", "采购计划"},
             {"采购订单查找", "采购订单未到供应商汇总", "采购订单未到货汇总表", "超期采购订单", "采购进货单物品汇总表",
              "采购进货单客户汇总表", "未开票汇总表", "往来账款对账单", "应付账款汇总表"}},
            {"仓库管理",
             {"入库单", "报溢单", "出库单", "报损单", "生产入库", "库存缺料表"},
             {"出入库物品汇总表", "库存状况表", "全能进销存报表", "虚拟库存状况表", "报损、报溢单汇总表", "其他入库汇总表"}},
            {"财务管理", {"付款单", "收款单", "提现或转账"}, {"银行现金记账表"}},
            {"基础管理", {"物品资料", "客户资料", "供应商资料", "基本资料", "重置字段"}, {}},
        };
        for (const auto& e : expected) {
            // A button whose parent is a QGroupBox counts as a link, and any other as a button;
            // both lists keep findChildren order.
            QWidget* page = areas->widget(titles.indexOf(QString::fromUtf8(e.area)));
            QStringList buttons, links;
            for (QPushButton* b : page->findChildren<QPushButton*>())
                (qobject_cast<QGroupBox*>(b->parentWidget()) ? links : buttons) << b->text();
            QCOMPARE(buttons, e.buttons);
            QCOMPARE(links, e.links);
        }
        // 采购计划 exists on the page but is hidden.
        QVERIFY(navEntry(w, QStringLiteral("采购管理/采购计划"))->isHidden());
        QVERIFY(!navEntry(w, QStringLiteral("采购管理/采购订单"))->isHidden());
        // Entries whose command has a screen are enabled.
        QVERIFY(navEntry(w, QStringLiteral("基础管理/重置字段"))->isEnabled());
        QVERIFY(navEntry(w, QStringLiteral("基础管理/物品资料"))->isEnabled());
        QVERIFY(navEntry(w, QStringLiteral("销售管理/销售订单"))->isEnabled());
    }

    // Navigation entries that open a menu entry's screen run that command,
    // and follow its registration: disabled without a runner, enabled with one.
    void navigationEntriesRunTheirCommands_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("command");
        const char* rows[][2] = {
            {"nav:销售管理/销售单", "销售单录入"},
            {"nav:销售管理/销售收款单", "销售收款单"},
            {"nav:财务管理/收款单", "销售收款单"},
            {"nav:财务管理/付款单", "采购付款单"},
            {"nav:采购管理/采购进货单", "采购入库单"},
            {"nav:采购管理/进货退货单", "采购退货单"},
            {"nav:采购管理/未开票汇总表", "进项发票汇总表"},
            {"nav:销售管理/未开票汇总表", "销售开票汇总表"},
            {"nav:采购管理/往来账款对账单", "采购对账单"},
            {"nav:销售管理/往来账款对账单", "销售对账单"},
            {"nav:销售管理/销售订单查找", "订单商品查找"},
            {"nav:销售管理/应收账款汇总表", "导航:应收账款汇总表"},
            {"nav:采购管理/应付账款汇总表", "导航:应付账款汇总表"},
            {"nav:仓库管理/生产入库", "导航:生产完工入库"},
            {"nav:销售管理/客户价格查找", "导航:客户价格查找"},
            {"tool:待审单据", "导航:待审单据"},
            {"tool:已审单据", "经营历程"},
            {"tool:发票查询", "发票查询"},
        };
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
    }
    void navigationEntriesRunTheirCommands()
    {
        QFETCH(QString, entry);
        QFETCH(QString, command);
        // The real screen, where one is built already, steps aside for the test.
        const cs::CommandRunner real = cs::RegisterCommand(command, {});
        // Puts the real runner back on every way out of the test, including the early return of a
        // failed QVERIFY or QCOMPARE.
        struct Restore {
            QString id;
            cs::CommandRunner runner;
            ~Restore() { cs::RegisterCommand(id, runner); }
        } restore{command, real};
        TForm1 w;
        w.show();
        auto enabled = [&] {
            if (entry.startsWith(QLatin1String("tool:")))
                return toolEntry(w, entry.mid(5))->isEnabled();
            return navEntry(w, entry.mid(4))->isEnabled();
        };
        QVERIFY(!enabled());
        int runs = 0;
        {
            TestCommand c(command, [&](QWidget* parent) -> QWidget* {
                ++runs;
                // QCOMPARE returns from its enclosing function on failure, which cannot compile in
                // a runner returning QWidget*, so it sits in a void lambda called at once. The
                // parent must be the main window.
                [&] { QCOMPARE(parent, static_cast<QWidget*>(&w)); }();
                return nullptr;
            });
            // Enabling follows the registration while the window stays open, without rebuilding
            // it.
            QVERIFY(enabled());
            QVERIFY(trigger(w, entry));
            QCOMPARE(runs, 1);
        }
        // With TestCommand gone, the empty registration is back. The entry is disabled, and
        // trigger still finds it but runs nothing and shows no message.
        QVERIFY(!enabled());
        QVERIFY(trigger(w, entry));
        QCOMPARE(runs, 1);
        QVERIFY(company_.messages->infos.isEmpty());
    }

    // The right is checked before anything is built; a refusal leaves no
    // screen. Navigation links of a menu report check the menu's right.
    void rightsGuardTheCommands_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("tab");
        QTest::newRow("物品资料") << "基本资料/物品资料"
                                  << "物品资料"
                                  << "spzlck"
                                  << "无此权限"
                                  << "物品资料";
        QTest::newRow("采购入库单") << "日常录入/进货管理/采购入库单"
                                    << "采购入库单"
                                    << "cgrkxg"
                                    << "无此权限!!!"
                                    << "采购进货单";
        QTest::newRow("全能进销存报表") << "nav:仓库管理/全能进销存报表"
                                        << "导航:全能进销存报表"
                                        << "ckqnjxcpb"
                                        << "无此权限"
                                        << "全能进销存报表";
        QTest::newRow("待审单据") << "tool:待审单据"
                                  << "导航:待审单据"
                                  << "dscg"
                                  << "无此权限"
                                  << "业务草稿";
    }
    void rightsGuardTheCommands()
    {
        QFETCH(QString, entry);
        QFETCH(QString, command);
        QFETCH(QString, right);
        QFETCH(QString, refusal);
        QFETCH(QString, tab);
        // 李四 holds no rights, and 王五 only the one the row names.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("李四"), QStringLiteral("02"));
        cs::test::MakeOperator(*company_.dm, QStringLiteral("王五"), QStringLiteral("03"), {right});
        TestCommand c(command);
        TForm1 w;
        w.show();

        // Shown disabled, and still refused when run all the same.
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("李四")));
        QVERIFY(!entryEnabled(w, entry));
        // Running the command directly, past the disabled entry, is refused too: caption 提示, and
        // no screen is built.
        QVERIFY(!cs::RunCommand(command, &w));
        QCOMPARE(company_.messages->infos, QStringList{refusal});
        QCOMPARE(company_.messages->captions, QStringList{QStringLiteral("提示")});
        QCOMPARE(c.runs, 0);
        QCOMPARE(openTabs(w), QStringList());

        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("王五")));
        QVERIFY(entryEnabled(w, entry));
        QVERIFY(trigger(w, entry));
        // The single message is still the earlier refusal; the permitted run adds none.
        QCOMPARE(company_.messages->infos.size(), 1);
        QCOMPARE(c.runs, 1);
        // The tab's caption can differ from the command id, as 采购进货单 for 采购入库单 or 业务草稿 for
        // 导航:待审单据.
        QCOMPARE(openTabs(w), QStringList{tab});
        // The active hosted screen is the very widget the runner built.
        QCOMPARE(cs::ActiveHostedScreen(w.navigation()->pages()), c.last.data());
    }

    void onlyCode00OpensTheOperatorList()
    {
        cs::test::MakeOperator(*company_.dm, QStringLiteral("李四"), QStringLiteral("02"));
        TForm1 w;
        w.show();
        QAction* entry = menuEntry(w, QStringLiteral("系统维护/业务员资料"));
        QVERIFY(entry->isEnabled());

        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("李四")));
        // Rights are rechecked on login: the same entry object turns disabled once 李四 is current.
        QVERIFY(!entry->isEnabled());
        int opened = 0;
        // With 20 tries the watcher first waits 10 ms and retries every 10 ms, 21 timers in all,
        // about 210 ms. The 300 ms wait outlasts that, so this watcher cannot catch the later
        // dialog.
        cs::test::OnModal<Tfrm_yhygl>([&](Tfrm_yhygl*) { ++opened; }, 20);
        QVERIFY(!cs::RunCommand(QStringLiteral("业务员资料"), &w));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("无此权限")});
        QTest::qWait(300); // the watcher gives up on its own
        QCOMPARE(opened, 0);

        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("管理员")));
        QVERIFY(entry->isEnabled());
        // With the default 100 tries, the first check runs at 0 ms, inside the dialog's exec().
        // The action leaves the dialog open, so OnModal rejects it and trigger returns.
        cs::test::OnModal<Tfrm_yhygl>([&](Tfrm_yhygl* d) {
            ++opened;
            QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&w));
        });
        entry->trigger();
        QCOMPARE(opened, 1);
        // Still only the refusal shown to 李四.
        QCOMPARE(company_.messages->infos.size(), 1);
    }

    // A clerk without rights sees what he may not run disabled, restore and
    // year-end included; the administrator sees it all.
    void menusFollowTheOperatorsRights()
    {
        cs::test::MakeOperator(*company_.dm, QStringLiteral("王小明"), QStringLiteral("05"));
        TForm1 w;
        w.show();
        const QStringList guarded
            = {QStringLiteral("系统维护/数据恢复"), QStringLiteral("系统维护/年结处理"), QStringLiteral("基本资料/物品资料")};
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("王小明")));
        for (const QString& e : guarded)
            QVERIFY2(!entryEnabled(w, e), qPrintable(e));
        // Backup stays enabled even without any right.
        QVERIFY(entryEnabled(w, QStringLiteral("系统维护/数据备份")));
        QVERIFY(!cs::RunCommand(QStringLiteral("数据恢复"), &w));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("无此权限")});
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("管理员")));
        for (const QString& e : guarded)
            QVERIFY2(entryEnabled(w, e), qPrintable(e));
    }

    // 数据修复 in 基本资料 recomputes the customer prices at once; the one in
    // 系统维护 does nothing.
    void dataRepair()
    {
        // The price table arrives with customer prices; a stand-in with the
        // columns the repair reads serves until then.
        if (cs::CatalogTable(*company_.dm, QStringLiteral("jc_khwpzl")).isEmpty()) {
            // Only the four columns the repair reads.
            cs::Exec(*company_.dm,
                     QStringLiteral("create table jc_khwpzl (zqdj numeric(18,4), zkl numeric(18,4),"
                                    " wpdj numeric(18,4), wpbhsdj numeric(18,4))"));
            // The catalog is cached, so it is dropped to let later lookups see the new table.
            cs::ForgetCatalog(*company_.dm);
        }
        // One row with zqdj 10 and zkl 15. The expected 11.5 in both wpdj and wpbhsdj is 10 plus
        // 15 percent of 10.
        cs::Exec(*company_.dm, QStringLiteral("insert into jc_khwpzl (zqdj, zkl, wpdj, wpbhsdj) values (10, 15, 0, 0)"));
        TForm1 w;
        w.show();
        const QString repaired = QStringLiteral("select count(*) from jc_khwpzl where wpdj = 11.5 and wpbhsdj = 11.5");

        menuEntry(w, QStringLiteral("系统维护/数据修复"))->trigger();
        // Triggering the 系统维护 entry changes no row.
        QCOMPARE(rowCount(repaired), 0);

        menuEntry(w, QStringLiteral("基本资料/数据修复"))->trigger();
        QCOMPARE(rowCount(repaired), 1);
        // The repair runs without asking or reporting anything.
        QVERIFY(company_.messages->infos.isEmpty());
        QVERIFY(company_.messages->questions.isEmpty());
    }

    void resetFieldsTouchesOnlyTheCurrentOperator()
    {
        const QString screen = QStringLiteral("frm_xsdgl");
        // One column setting, written alike for both operators.
        const QVector<cs::ColumnSetting> columns = {{0, QStringLiteral("wp_no"), QStringLiteral("编号"), 80, 0, 0, true, false}};
        cs::WriteColumnSettings(*company_.dm, QStringLiteral("管理员"), screen, columns);
        cs::WriteColumnSettings(*company_.dm, QStringLiteral("李四"), screen, columns);
        TForm1 w;
        w.show();
        QVERIFY(trigger(w, QStringLiteral("nav:基础管理/重置字段")));
        const QString rowsOf = QStringLiteral("select count(*) from JC_FIELDSMC where czy = ?");
        // Only the logged-in administrator's rows go; 李四's row stays.
        QCOMPARE(rowCount(rowsOf, {QStringLiteral("管理员")}), 0);
        QCOMPARE(rowCount(rowsOf, {QStringLiteral("李四")}), 1);
        QVERIFY(company_.messages->infos.isEmpty());
        QVERIFY(company_.messages->questions.isEmpty());
    }

    void theEleventhTabIsRefused()
    {
        TestCommand c(QStringLiteral("物品资料"));
        TForm1 w;
        w.show();
        // Fills every hosted page with the same command; each repeated run opens a further tab
        // rather than reusing one.
        for (int i = 0; i < cs::kHostedPageCount; ++i)
            QVERIFY(cs::RunCommand(QStringLiteral("物品资料"), &w));
        QCOMPARE(openTabs(w).size(), cs::kHostedPageCount);
        QPointer<QWidget> tenth = c.last;

        // The runner still runs, so runs ends at kHostedPageCount + 1, but its screen is discarded
        // and the refusal is shown.
        QVERIFY(!cs::RunCommand(QStringLiteral("物品资料"), &w));
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("页标签打开过多，会影响软件速度，请关闭几个窗体")});
        QCOMPARE(c.runs, cs::kHostedPageCount + 1);
        QVERIFY(c.last.isNull()); // the refused screen is gone again
        // The earlier screens are untouched by the refusal.
        QVERIFY(!tenth.isNull());
        QCOMPARE(openTabs(w).size(), cs::kHostedPageCount);
    }

    void screensShowAsTheirCommandSays()
    {
        TestCommand prices(QStringLiteral("客户物价管理"));
        TestCommand summary(QStringLiteral("销售汇总表"));
        TForm1 w;
        w.show();
        // A tab without a caption of its own shows the screen's title.
        QVERIFY(trigger(w, QStringLiteral("基本资料/客户物价管理")));
        // The tab takes the screen's window title, 测试窗体, since this command gives no caption.
        QCOMPARE(openTabs(w), QStringList{QStringLiteral("测试窗体")});

        QVERIFY(trigger(w, QStringLiteral("日常报表/销售报表/销售汇总表")));
        QWidget* window = summary.last;
        // 销售汇总表 shows as its own top-level window, parented to the main window, and opens no tab.
        QVERIFY(window->isWindow());
        QVERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), static_cast<QWidget*>(&w));
        QCOMPARE(openTabs(w).size(), 1);
        window->close();
        // The closed window is destroyed once deferred deletions run, which nulls the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(summary.last.isNull());
    }

    void theNavigationWindowStaysWhileATabIsOpen()
    {
        TestCommand c(QStringLiteral("物品资料"));
        TForm1 w;
        w.show();
        QVERIFY(cs::RunCommand(QStringLiteral("物品资料"), &w));
        // close() on the navigation window returns false while a hosted tab is open and shows
        // 请关闭打开的窗体.
        QVERIFY(!w.navigation()->close());
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("请关闭打开的窗体")});
        QCOMPARE(company_.messages->captions, QStringList{QStringLiteral("提示")});
        QVERIFY(w.navigation()->isVisible());

        // A double click on the tab bar closes the screen; then it may close.
        QTabBar* bar = w.navigation()->pages()->tabBar();
        // A double click on the tab of page 1 closes that screen.
        QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(openTabs(w), QStringList());
        QVERIFY(w.navigation()->close());
        // The successful close shows no further message.
        QCOMPARE(company_.messages->infos.size(), 1);
    }
};

QTEST_MAIN(MainMenuTest)
#include "test_main_menu.moc"
