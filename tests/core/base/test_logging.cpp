// The core log stays quiet until QT_LOGGING_RULES turns it on; then a failing
// statement leaves its SQL there, without the values bound to it.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

namespace {

// Holds each message as "category text". It is cleared before the attempt whose output is
// inspected.
QStringList g_logged;

// Installed as the Qt message handler, so the test sees what the core category emits instead of
// having it printed.
void record(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    g_logged << QString::fromLatin1(context.category) + QLatin1Char(' ') + text;
}

} // namespace

TEST(CoreLog, FailingStatementsAreLoggedOnlyWhenAskedFor)
{
    cs::ConnectionConfig config;
    config.file = QStringLiteral(":memory:");
    Tdm dm(config, QStringLiteral("core_log"));
    const QtMessageHandler previous = qInstallMessageHandler(record);
    const QString sql = QStringLiteral("select * from no_such_table where secret = ?");
    // The bound value s3cret is what must stay out of the log; only the SQL text may appear there.
    auto fail = [&] { EXPECT_THROW(cs::Exec(dm, sql, {QStringLiteral("s3cret")}), cs::Error); };

    g_logged.clear();
    fail();
    EXPECT_TRUE(g_logged.isEmpty()) << g_logged.join(QLatin1Char('\n')).toStdString();

    // Enables warnings for cangshu.core only. The rules are reset and the previous handler
    // restored before the assertions, so a failing ASSERT does not leave them in place.
    QLoggingCategory::setFilterRules(QStringLiteral("cangshu.core.warning=true"));
    fail();
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_logged.size(), 1);
    EXPECT_TRUE(g_logged.first().startsWith(QStringLiteral("cangshu.core "))) << g_logged.first().toStdString();
    EXPECT_TRUE(g_logged.first().contains(sql));
    // Proves that the bound value was not written next to the SQL.
    EXPECT_FALSE(g_logged.first().contains(QStringLiteral("s3cret")));
}
