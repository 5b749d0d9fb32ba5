#pragma once
// The commands of the main menu, the navigation page and its tool bar. Each
// entry names a command; the command says how its screen is shown, and the
// screen's own code registers the function that builds it. Entries whose
// command has no function yet are shown disabled, so the menu never offers
// something that does not work.
#include <QString>
#include <QVector>
#include <functional>

class QAction;
class QAbstractButton;
class QTabWidget;
class QWidget;

namespace cs {

enum class CommandShow {
    Tab,    // the runner returns the new screen; it is hosted with OpenInTab
    Modal,  // the runner shows its dialog modally and returns nullptr
    Window, // the runner returns the new screen; it is shown as a window of its own
    Action, // the runner does its work and returns nullptr
};

struct CommandDef {
    QString id; // the menu caption; "导航:" + text for navigation-only entries
    CommandShow show;
    QString caption; // the tab caption; empty: the screen's window title
    QString right;   // the command whose right is checked, when not the command itself
};

// Every command of the menu and the navigation window.
const QVector<CommandDef>& CommandDefinitions();
const CommandDef* FindCommand(const QString& id);

// The runner receives the window to parent a dialog or window to.
using CommandRunner = std::function<QWidget*(QWidget* parent)>;

// Plugs a screen in under a command of CommandDefinitions() and enables the
// entries bound to it. An empty runner removes the registration (the entries
// are disabled again). Returns the runner registered before. An id that is
// not in CommandDefinitions() throws std::invalid_argument.
CommandRunner RegisterCommand(const QString& id, CommandRunner runner);
bool HasCommandRunner(const QString& id);

// Runs a command as the user would: its right check, then its runner, then
// hosting the screen. Runs through runCommand: a refused right or a full tab
// bar ends silently after its message, an error is shown; in either case
// nothing is left open; the command log names it by its id. Returns true when
// the command ran to its end; a command without a runner does nothing and
// returns false.
bool RunCommand(const QString& id, QWidget* parent);

// Binds a menu action or a button to a command: triggering it runs the
// command with the entry's window as parent, and it is enabled exactly while
// the command has a runner. An unknown id throws std::invalid_argument.
void BindCommand(QAction* action, const QString& id);
void BindCommand(QAbstractButton* button, const QString& id);

// The page control tab commands open in: the navigation window's, set while
// one exists.
void SetCommandPages(QTabWidget* pages);
QTabWidget* CommandPages();

// Registers the screens built so far; called once by the main window.
void RegisterAllCommands();

} // namespace cs
