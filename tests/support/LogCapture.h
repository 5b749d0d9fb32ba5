#pragma once
// Collects what the program logs while it lives, under filter rules written
// as QT_LOGGING_RULES takes them; each line reads "<category> <text>".
#include <QLoggingCategory>
#include <QStringList>

namespace cs::test {

class LogCapture {
public:
    explicit LogCapture(const QString& rules) : previous_(qInstallMessageHandler(&LogCapture::record))
    {
        lines().clear();
        QLoggingCategory::setFilterRules(rules);
    }
    ~LogCapture()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // What was logged since the last capture began.
    static QStringList& lines()
    {
        static QStringList logged;
        return logged;
    }

private:
    static void record(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        lines() << QString::fromLatin1(context.category) + QLatin1Char(' ') + text;
    }

    QtMessageHandler previous_;
};

} // namespace cs::test
