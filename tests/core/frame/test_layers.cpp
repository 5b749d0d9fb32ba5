// The layering rules a compiler does not see: screens read and write through
// core functions (no statement text and no statement call under src/ui), and
// every include names the library it reaches into.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Each source file under src/<folder> with the lines matching `pattern`.
QStringList matchingLines(const QString& folder, const QRegularExpression& pattern)
{
    QStringList found;
    QDirIterator files(QStringLiteral(CANGSHU_SOURCE_DIR "/src/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int scanned = 0;
    while (files.hasNext()) {
        QFile f(files.next());
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("cannot read ") + f.fileName()};
        ++scanned;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            if (pattern.match(lines[i]).hasMatch())
                found << QStringLiteral("%1:%2: %3").arg(f.fileName()).arg(i + 1).arg(lines[i].trimmed());
    }
    if (scanned == 0)
        found << QStringLiteral("no source found under src/") + folder;
    return found;
}

} // namespace

TEST(Layers, ScreensRunNoStatementOfTheirOwn)
{
    static const QRegularExpression text(QStringLiteral("\"\\s*(select|update|insert\\s+into|delete\\s+from)\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression call(QStringLiteral("\\b(Scalar|Exec|ExecCached)\\(|OpenSql\\([^,]+,\\s*QStringLiteral"));
    // The command-line tool is held to the screens' rule: its look-ups are core queries too.
    QStringList found;
    for (const QString folder : {QStringLiteral("ui"), QStringLiteral("cli")})
        found << matchingLines(folder, text) << matchingLines(folder, call);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, EveryIncludeNamesItsLibrary)
{
    static const QRegularExpression bare(QStringLiteral("^\\s*#\\s*include\\s+\"(?!(core|ui|print|cli|app)/)"));
    const QStringList found = matchingLines(QString(), bare);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
