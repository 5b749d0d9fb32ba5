#include "core/frame/Messages.h"

#include "core/base/Errors.h"
#include "core/base/Logging.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace cs {
namespace {

class ConsoleSink final : public MessageSink {
public:
    void info(const QString& text, const QString& caption) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
    bool question(const QString& text, const QString& caption) override
    {
        std::fprintf(stderr, "%s: %s (否)\n", qPrintable(caption), qPrintable(text));
        return false;
    }
    void showWait(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void closeWait() override {}
};

// runCommand is the screens' command boundary, so its log is the screens' log.
Q_LOGGING_CATEGORY(lcCommands, "cangshu.ui", QtCriticalMsg)

// The name a command is logged under: its own, else where it was called from.
QString commandName(const QString& name, const std::source_location& caller)
{
    if (!name.isEmpty())
        return name;
    return QStringLiteral("%1:%2").arg(QFileInfo(QString::fromUtf8(caller.file_name())).fileName()).arg(caller.line());
}

ConsoleSink consoleSink;
MessageSink* installed = nullptr;

} // namespace

MessageSink& messages() { return installed ? *installed : consoleSink; }

void setMessageSink(MessageSink* sink) { installed = sink; }

bool runCommand(const std::function<void()>& command, const QString& name, std::source_location caller)
{
    QElapsedTimer clock;
    clock.start();
    const char* outcome = "ran";
    QString message; // shown to the user when the command did not end
    bool showMessage = false;
    bool ran = false;
    try {
        command();
        ran = true;
    } catch (const Abort&) {
        outcome = "stopped";
    } catch (const Error& e) {
        outcome = "refused";
        message = e.text();
        showMessage = true;
    } catch (const std::exception& e) {
        outcome = "failed";
        message = QString::fromLocal8Bit(e.what());
        showMessage = true;
        qCWarning(lcCore).noquote() << "command failed unexpectedly:" << message;
    }
    // Logged before the message box, so the time is the command's own.
    qCInfo(lcCommands).noquote() << QStringLiteral("command %1: %2 in %3 ms%4")
                                        .arg(commandName(name, caller), QLatin1String(outcome), QString::number(clock.elapsed()),
                                             message.isEmpty() ? QString() : QStringLiteral(" (") + message + QLatin1Char(')'));
    if (showMessage) {
        messages().closeWait();
        messages().info(message, QStringLiteral("提示"));
    }
    return ran;
}

} // namespace cs
