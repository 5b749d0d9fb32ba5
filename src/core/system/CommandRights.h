#pragma once
// Which right each command checks, in one table. A menu entry, a navigation
// button or a command inside a screen names its command; the check shows the
// command's message and abandons the command when the right is missing.
#include <QString>
#include <QStringList>

class Tkh_yhyinfo;

namespace cs {

enum class RightCheck {
    Level,         // the access level of the pair holding codes[0] is at least minLevel
    Code,          // codes[0] is granted
    AnyCode,       // one of codes is granted
    Administrator, // the operator's code is "00"
};

struct CommandRight {
    QString command;
    RightCheck check;
    QStringList codes;
    int minLevel; // Level checks: 1 to open or view, 2 to change
    QString message;
};

// The rule of a command; nullptr for commands that check no right.
const CommandRight* FindCommandRight(const QString& command);
// False for a command the table does not know.
bool CommandAllowed(const Tkh_yhyinfo& op, const QString& command);

// For the current operator: when refused, shows the command's message
// (caption "提示") and throws cs::Abort. Without a logged-in operator every
// guarded command is refused. A name the table does not know throws Error.
void RequireCommandRight(const QString& command);

// The same check inside a core command, so that every screen and list that
// runs the command is held to it. Without a logged-in operator (the command
// line and the demo, which have no login and act with the company
// database's own access) nothing is checked.
void RequireOperatorRight(const QString& command);

// "无此权限：" and the description of right `code`, for a check on a code
// that is not a command of the table.
QString MissingRightMessage(const QString& code);

// The modify right that unposting a document of this type needs ("" for none).
QString UnpostRightCode(int documentType);

} // namespace cs
