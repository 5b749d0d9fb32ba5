// The command log: quiet until QT_LOGGING_RULES turns it on; then every user
// command leaves its name, outcome and time under cangshu.ui, and every
// rollback its cause under cangshu.core.
#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "support/CompanyDb.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"

#include <QRegularExpression>

namespace {

using cs::test::LogCapture;

class CommandLog : public cs::test::CompanyTest {
protected:
    // One command writing a character row in a transaction; `refuse` fails it after the write.
    bool write(const QString& character, bool refuse, const QString& name = {})
    {
        return cs::runCommand(
            [&] {
                cs::TransactionGuard guard(dm());
                cs::Exec(dm(), QStringLiteral("insert into RS_HZZD (hz, py) values (?, ?)"), {character, QStringLiteral("X")});
                if (refuse)
                    cs::RaiseError(QStringLiteral("拼音不能为空"));
                guard.commit();
            },
            name);
    }
    int rowsOf(const QString& character)
    {
        return cs::Scalar(dm(), QStringLiteral("select count(*) from RS_HZZD where hz = ?"), {character}).toInt();
    }
};

TEST_P(CommandLog, NamesEachCommandAndEachRollbackOnlyWhenAskedFor)
{
    cs::test::MessageRecorder rec;
    {
        LogCapture quiet{QString()};
        EXPECT_TRUE(write(QStringLiteral("〇"), false, QStringLiteral("保存")));
        EXPECT_FALSE(write(QStringLiteral("〆"), true));
        EXPECT_TRUE(LogCapture::lines().isEmpty()) << LogCapture::lines().join(QLatin1Char('\n')).toStdString();
    }
    QStringList logged;
    {
        LogCapture on{QStringLiteral("cangshu.ui.info=true\ncangshu.core.info=true")};
        EXPECT_TRUE(write(QStringLiteral("〻"), false, QStringLiteral("保存")));
        EXPECT_FALSE(write(QStringLiteral("〼"), true)); // unnamed: the caller's file and line name it
        logged = LogCapture::lines();
    }
    EXPECT_EQ(rowsOf(QStringLiteral("〻")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("〼")), 0);
    EXPECT_EQ(rec.infos, (QStringList{QStringLiteral("错误:拼音不能为空"), QStringLiteral("错误:拼音不能为空")}));

    const QString ms = QStringLiteral("\\d+ ms");
    const QStringList expected = {
        QStringLiteral("^cangshu\\.ui command 保存: ran in %1$").arg(ms),
        QStringLiteral("^cangshu\\.core transaction rolled back \\(on an error\\) after %1 on \\S+$").arg(ms),
        QStringLiteral("^cangshu\\.ui command test_command_log\\.cpp:\\d+: refused in %1 \\(错误:拼音不能为空\\)$").arg(ms),
    };
    ASSERT_EQ(logged.size(), expected.size()) << logged.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(QRegularExpression(expected[i]).match(logged[i]).hasMatch()) << logged[i].toStdString();
}

CS_ON_EVERY_BACKEND(CommandLog);

} // namespace
