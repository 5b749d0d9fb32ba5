#include "ui/frame/Commands.h"

#include "core/entities/Tkh_yhyinfo.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "ui/frame/UiLogging.h"
#include "ui/widgets/TabHost.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMultiHash>
#include <QPointer>
#include <QTabWidget>
#include <stdexcept>

namespace cs {
namespace {

struct Registry {
    QHash<QString, CommandRunner> runners;
    // Entries bound to each command, to follow later registrations.
    QMultiHash<QString, QPointer<QObject>> entries;
    QPointer<QTabWidget> pages;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// The right a command checks when it runs: the one its entry names, else a
// rule under the command's own name; "" when it checks none.
QString rightOf(const CommandDef& def)
{
    if (!def.right.isEmpty())
        return def.right;
    return FindCommandRight(def.id) ? def.id : QString();
}

// An entry is enabled while its command has a screen and the operator may
// run it; the check on running stays. Without a logged-in operator the check
// on running alone decides.
bool entryEnabled(const QString& id)
{
    if (!registry().runners.contains(id))
        return false;
    const CommandDef* def = FindCommand(id);
    const Tkh_yhyinfo* op = CurrentOperator();
    if (!def || !op)
        return true;
    const QString right = rightOf(*def);
    return right.isEmpty() || CommandAllowed(*op, right);
}

void refreshEntries();

void setEntryEnabled(QObject* entry, bool enabled)
{
    if (auto* action = qobject_cast<QAction*>(entry))
        action->setEnabled(enabled);
    else if (auto* button = qobject_cast<QAbstractButton*>(entry))
        button->setEnabled(enabled);
}

void requireKnown(const QString& id)
{
    // A misspelt id would leave its screen unreachable without a sign.
    if (!FindCommand(id))
        throw std::invalid_argument("unknown command " + id.toStdString());
}

void bind(QObject* entry, const QString& id)
{
    requireKnown(id);
    Registry& r = registry();
    r.entries.remove(id, QPointer<QObject>()); // entries of windows that are gone
    r.entries.insert(id, QPointer<QObject>(entry));
    setEntryEnabled(entry, entryEnabled(id));
    static const bool hooked = [] {
        SetOperatorChangedHook(refreshEntries);
        return true;
    }();
    Q_UNUSED(hooked);
}

void refreshEntries()
{
    Registry& r = registry();
    for (auto it = r.entries.begin(); it != r.entries.end();) {
        if (it.value().isNull()) {
            it = r.entries.erase(it);
        } else {
            setEntryEnabled(it.value(), entryEnabled(it.key()));
            ++it;
        }
    }
}

// The window an action belongs to. Menus are popup windows of their own, so
// they are passed over on the way to the main window.
QWidget* windowOf(QObject* o)
{
    for (; o; o = o->parent()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !qobject_cast<QMenu*>(w))
            return w->window();
    }
    return nullptr;
}

void host(const CommandDef& def, QWidget* screen, QWidget* parent)
{
    if (!screen)
        return;
    if (def.show == CommandShow::Tab) {
        QTabWidget* pages = CommandPages();
        if (!pages) {
            qCWarning(lcUi).noquote() << "no navigation window to host" << def.id;
            delete screen;
            RaiseError(QStringLiteral("没有打开导航窗口，无法显示") + def.id);
        }
        try {
            OpenInTab(screen, pages, def.caption.isEmpty() ? screen->windowTitle() : def.caption);
        } catch (...) {
            delete screen; // refused: nothing of the command stays behind
            throw;
        }
    } else if (def.show == CommandShow::Window) {
        // Owned by the main window, so it goes when the program ends.
        if (!screen->isWindow() || (parent && screen->parentWidget() != parent))
            screen->setParent(parent, screen->windowFlags() | Qt::Window);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
        screen->raise();
        screen->activateWindow();
    }
}

} // namespace

const CommandDef* FindCommand(const QString& id)
{
    static const QHash<QString, const CommandDef*> index = [] {
        QHash<QString, const CommandDef*> h;
        for (const CommandDef& d : CommandDefinitions())
            h.insert(d.id, &d);
        return h;
    }();
    return index.value(id, nullptr);
}

CommandRunner RegisterCommand(const QString& id, CommandRunner runner)
{
    requireKnown(id);
    Registry& r = registry();
    CommandRunner previous = r.runners.take(id);
    if (runner)
        r.runners.insert(id, std::move(runner));
    const bool enabled = entryEnabled(id);
    for (auto it = r.entries.find(id); it != r.entries.end() && it.key() == id;) {
        if (it.value().isNull()) {
            it = r.entries.erase(it);
        } else {
            setEntryEnabled(it.value(), enabled);
            ++it;
        }
    }
    return previous;
}

bool HasCommandRunner(const QString& id) { return registry().runners.contains(id); }

bool RunCommand(const QString& id, QWidget* parent)
{
    const CommandDef* def = FindCommand(id);
    // A copy: the runner may replace registrations while it runs.
    const CommandRunner runner = registry().runners.value(id);
    if (!def || !runner) {
        qCWarning(lcUi).noquote() << "command without" << (def ? "a screen:" : "a definition:") << id;
        return false;
    }
    return runCommand([&] {
        // A menu entry without a rule of its own checks no right; a named right must exist.
        if (const QString right = rightOf(*def); !right.isEmpty())
            RequireCommandRight(right);
        host(*def, runner(parent), parent);
    }, id);
}

void BindCommand(QAction* action, const QString& id)
{
    bind(action, id);
    QObject::connect(action, &QAction::triggered, action, [action, id] { RunCommand(id, windowOf(action)); });
}

void BindCommand(QAbstractButton* button, const QString& id)
{
    bind(button, id);
    QObject::connect(button, &QAbstractButton::clicked, button, [button, id] { RunCommand(id, button->window()); });
}

void SetCommandPages(QTabWidget* pages) { registry().pages = pages; }

QTabWidget* CommandPages() { return registry().pages; }

} // namespace cs
