#pragma once
// The one message interface: every message box, question and wait window goes
// through the installed sink. The desktop client installs dialog boxes, the CLI
// prints, and tests install a recorder that answers questions from a script.
#include <QString>
#include <functional>
#include <source_location>

namespace cs {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void info(const QString& text, const QString& caption) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const QString& text, const QString& caption) = 0;
    virtual void showWait(const QString& text) = 0;
    virtual void closeWait() = 0;
};

// The installed sink; a console sink (questions answer No) until one is set.
MessageSink& messages();
// Installs a sink (not owned); nullptr restores the console sink.
void setMessageSink(MessageSink* sink);

// Runs one user command: an Abort ends it silently, an Error or any other
// exception is shown with caption "提示". Returns true when the command ran to its end.
// Each command is logged at info level under "cangshu.ui" with its name, outcome
// and time (QT_LOGGING_RULES="cangshu.ui.info=true"); without a name, the
// caller's file and line name it.
bool runCommand(const std::function<void()>& command, const QString& name = {},
                std::source_location caller = std::source_location::current());

} // namespace cs
