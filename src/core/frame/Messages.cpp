#include "core/frame/Messages.h"

#include "core/base/Errors.h"
#include "core/base/Logging.h"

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

ConsoleSink consoleSink;
MessageSink* installed = nullptr;

} // namespace

MessageSink& messages() { return installed ? *installed : consoleSink; }

void setMessageSink(MessageSink* sink) { installed = sink; }

bool runCommand(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const Abort&) {
    } catch (const Error& e) {
        messages().closeWait();
        messages().info(e.text(), QStringLiteral("提示"));
    } catch (const std::exception& e) {
        qCWarning(lcCore).noquote() << "command failed unexpectedly:" << QString::fromLocal8Bit(e.what());
        messages().closeWait();
        messages().info(QString::fromLocal8Bit(e.what()), QStringLiteral("提示"));
    }
    return false;
}

} // namespace cs
