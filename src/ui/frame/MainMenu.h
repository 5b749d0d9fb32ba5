#pragma once
// The main window's menu: every entry with its mnemonic, bound to its
// command. Entries marked hidden exist but are not shown.
#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace cs {

// Fills the menu bar. `builtIn` supplies the actions the main window owns
// itself (by caption: "注销", "退出系统"); they get their place and mnemonic.
// Returns every menu and submenu by its caption.
QHash<QString, QMenu*> BuildMainMenu(QMenuBar* bar, const QHash<QString, QAction*>& builtIn);

// A menu text without its mnemonic: "物品资料(&W)" → "物品资料".
QString PlainCaption(QString text);

} // namespace cs
