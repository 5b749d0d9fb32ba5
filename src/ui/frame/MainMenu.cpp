/*
 * Builds the main menu bar from one flat table of lines, where nesting comes only from each line's
 * depth compared with the next line's. BuildMainMenu walks the table once and keeps the chain of
 * open menus. For each line it adds a menu, a separator, one of the main window's own actions, or
 * a new action bound to its command by name. Captions get their mnemonic as "(&K)" through textOf,
 * and PlainCaption strips it again.
 */
#include "ui/frame/MainMenu.h"

#include "ui/frame/Commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QVector>

namespace cs {
namespace {

// One line per menu, submenu or entry, in order. `depth` 0 is a menu of the
// bar; a line followed by a deeper one is a submenu. An entry without a
// command does nothing and stays disabled; "-" is a separator.
struct Line {
    int depth;
    const char* caption;
    char key; // mnemonic letter, 0 for entries that are not shown
    // Name of the registered command the entry runs. entry() sets it to the caption, and
    // BuildMainMenu also uses the caption to find a built-in action.
    const char* command = nullptr;
    // A hidden entry is still created and bound, only made invisible; built-in actions ignore this
    // flag.
    bool hidden = false;
};

// The entry's caption is its command unless told otherwise.
Line entry(int depth, const char* caption, char key, bool hidden = false) { return {depth, caption, key, caption, hidden}; }
// An entry with no command, which BuildMainMenu adds disabled, e.g. the second 数据修复 under 系统维护.
Line inert(int depth, const char* caption, char key, bool hidden = false) { return {depth, caption, key, nullptr, hidden}; }
// The kind of line is not stored: a menu() line becomes a menu only because the next line is
// deeper.
Line menu(int depth, const char* caption, char key) { return {depth, caption, key, nullptr, false}; }
Line separator(int depth) { return {depth, "-", 0, nullptr, false}; }

// Built once on the first call and kept for the program's life. The order of lines is the order on
// screen, and every depth-0 line must be followed by a deeper one, since a depth-0 entry would
// have no open menu to go into.
const QVector<Line>& lines()
{
    static const QVector<Line> l = {
        menu(0, "基本资料", 'J'),
        entry(1, "物品资料", 'W'),
        entry(1, "供应商资料", 'G'),
        entry(1, "客户资料", 'K'),
        entry(1, "仓库资料", 'C'),
        entry(1, "银行资料", 'Y'),
        entry(1, "部门资料", 'B'),
        entry(1, "出入类型", 'R'),
        entry(1, "币别资料", 'I'),
        entry(1, "客户物价管理", 'J'),
        entry(1, "供应商物价管理", 'S'),
        entry(1, "物料清单", 'L'),
        inert(1, "销售金额方案", 0, true),
        inert(1, "预存款折扣方案", 0, true),
        inert(1, "预存款管理", 0, true),
        entry(1, "成本管理", 0, true),
        entry(1, "调用模板", 'M'),
        separator(1),
        entry(1, "业务草稿", 'A'),
        entry(1, "经营历程", 'H'),
        entry(1, "订单查询", 'D'),
        entry(1, "发票查询", 'F'),
        entry(1, "库存上下限设置", 'X'),
        entry(1, "物品选择", 0, true),
        entry(1, "数据修复", 'U'),

        menu(0, "日常录入", 'R'),
        menu(1, "进货管理", 'J'),
        entry(2, "采购订单", 'D'),
        entry(2, "采购入库单", 'R'),
        entry(2, "采购退货单", 'T'),
        entry(2, "采购开票", 'K'),
        entry(2, "采购计划", 'J'),
        menu(1, "销售管理", 'X'),
        entry(2, "销售订单", 'D'),
        entry(2, "销售单录入", 'L'),
        entry(2, "销售退货单", 'T'),
        entry(2, "销售开票", 'K'),
        entry(2, "销售成本录入", 'C'),
        menu(1, "库存管理", 'K'),
        entry(2, "入库单", 'R'),
        entry(2, "出库单", 'C'),
        entry(2, "盘点单", 'P'),
        entry(2, "报溢单", 'Y'),
        entry(2, "报损单", 'S'),
        entry(2, "生产入库", 0, true),
        menu(1, "财务管理", 'C'),
        entry(2, "销售收款单", 'S'),
        entry(2, "采购付款单", 'F'),
        entry(2, "提现或转账", 'T'),
        entry(1, "生产组装单", 0, true),

        menu(0, "日常报表", 'B'),
        entry(1, "订单商品查找", 'D'),
        menu(1, "采购报表", 'C'),
        entry(2, "进项发票汇总表", 'J'),
        entry(2, "采购入库汇总表", 'H'),
        entry(2, "采购入库明细表", 'M'),
        entry(2, "采购对账单", 'D'),
        menu(1, "销售报表", 'X'),
        entry(2, "销售发货汇总表", 'F'),
        entry(2, "销售开票汇总表", 'K'),
        entry(2, "销售汇总表", 'H'),
        entry(2, "销售明细表", 'M'),
        entry(2, "应收账款总账(销售单)", 'Y'),
        entry(2, "应收账款总账(发票)", 'P'),
        entry(2, "销售对账单", 'D'),
        menu(1, "库存报表", 'K'),
        entry(2, "库存状况表", 'K'),
        entry(2, "虚拟库存状况表", 'X'),
        entry(2, "收发存报表", 'S'),
        entry(2, "缺料表", 'Q'),
        menu(1, "钱流报表", 'Q'),
        entry(2, "银行现金账款", 'Y'),

        menu(0, "系统维护", 'X'),
        entry(1, "参数设置", 'C'),
        entry(1, "业务员资料", 'Y'),
        entry(1, "用户密码", 'M'),
        entry(1, "年结处理", 'N'),
        entry(1, "表单字段定义", 'B'),
        separator(1),
        entry(1, "注销", 'Z'),
        separator(1),
        entry(1, "数据备份", 'F'),
        entry(1, "数据恢复", 'H'),
        inert(1, "数据修复", 'U'),
        entry(1, "数据检查", 'J'),
        separator(1),
        entry(1, "退出系统", 'X'),

        menu(0, "初始化", 'C'),
        entry(1, "初始银行", 'Y'),
        entry(1, "初始库存数量", 'K'),
        entry(1, "初始应收", 'S'),
        entry(1, "初始应付", 'F'),
    };
    return l;
}

// "物品资料" with key 'W' gives "物品资料(&W)"; key 0 leaves the caption bare.
QString textOf(const Line& line)
{
    const QString caption = QString::fromUtf8(line.caption);
    return line.key ? caption + QStringLiteral("(&") + QLatin1Char(line.key) + QLatin1Char(')') : caption;
}

} // namespace

QHash<QString, QMenu*> BuildMainMenu(QMenuBar* bar, const QHash<QString, QAction*>& builtIn)
{
    QHash<QString, QMenu*> menus;
    QVector<QMenu*> open; // the menu at each depth
    const QVector<Line>& all = lines();
    for (int i = 0; i < all.size(); ++i) {
        const Line& line = all[i];
        const QString caption = QString::fromUtf8(line.caption);
        // A line is a menu exactly when the next line is deeper, e.g. "进货管理" (depth 1) before
        // "采购订单" (depth 2); the last line is never a menu.
        const bool isMenu = i + 1 < all.size() && all[i + 1].depth > line.depth;
        // Keeps only the parents of this line. After the depth-2 entries of 进货管理, "销售管理" at depth
        // 1 cuts open to [日常录入] and so lands beside 进货管理.
        open.resize(line.depth);
        if (isMenu) {
            QMenu* m = line.depth == 0 ? bar->addMenu(textOf(line)) : open.last()->addMenu(textOf(line));
            // Keyed by plain caption, so a later menu with the same caption would replace the
            // earlier one in the hash.
            menus.insert(caption, m);
            open.append(m);
            continue;
        }
        QMenu* parent = open.last();
        if (caption == QLatin1String("-")) {
            parent->addSeparator();
            continue;
        }
        // Built-in actions are looked up by caption, and only for lines with a command. They keep
        // their own connections and only get the mnemonic text and their place.
        QAction* action = line.command ? builtIn.value(caption) : nullptr;
        if (action) {
            action->setText(textOf(line));
            parent->addAction(action);
            continue;
        }
        action = parent->addAction(textOf(line));
        action->setVisible(!line.hidden);
        if (line.command)
            BindCommand(action, QString::fromUtf8(line.command));
        else
            action->setEnabled(false);
    }
    return menus;
}

QString PlainCaption(QString text)
{
    // Removes a trailing "(&X)" with any one character, then every remaining '&': "A&B(&C)" →
    // "AB".
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)$"));
    text.remove(mnemonic);
    return text.remove(QLatin1Char('&'));
}

} // namespace cs
