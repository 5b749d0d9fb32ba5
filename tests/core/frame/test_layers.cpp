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

// The core's folders from the bottom up: a file may include its own folder and
// the folders before it, never one after it. Adding a folder means placing it
// here; an include that runs upward is a hook or a shared piece in the wrong
// room (move the piece down, or the call up into the command that runs it).
TEST(Layers, CoreFoldersIncludeOnlyDownward)
{
    static const QStringList order = {
        QStringLiteral("base"),     // errors, logging, ini, cell and number text, password hashes
        QStringLiteral("text"),     // capital amounts, lunar dates
        QStringLiteral("db"),       // connection, statements, schema, migrations
        QStringLiteral("io"),       // spreadsheets, imports, print data
        QStringLiteral("frame"),    // tool service, document kinds, messages, exact sums
        QStringLiteral("entities"), // one class per table: columns and their own rules
        QStringLiteral("system"),   // operators, rights, options, numbering
        QStringLiteral("parties"),  // customers and suppliers, their items
        QStringLiteral("money"),    // ledgers, receipts and payments, accounts
        QStringLiteral("inventory"), // stock documents, posting, stock-take
        QStringLiteral("trade"),    // orders, invoices, prices
        QStringLiteral("reports"),  // report definitions and their queries
        QStringLiteral("check"),    // the company check reads every area
        QStringLiteral("backup"),   // restores run the company check
        QStringLiteral("demo"),     // builds a company through every area
    };
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"core/([a-z]+)/"));
    QStringList upward;
    QDirIterator files(QStringLiteral(CANGSHU_SOURCE_DIR "/src/core"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    const QString root = QStringLiteral(CANGSHU_SOURCE_DIR "/src/core/");
    while (files.hasNext()) {
        const QString path = files.next();
        const QString folder = path.mid(root.size()).section(QLatin1Char('/'), 0, 0);
        const int rank = order.indexOf(folder);
        if (path.mid(root.size()).count(QLatin1Char('/')) == 0)
            continue; // files beside the folders (none today) belong to no layer
        if (rank < 0) {
            upward << QStringLiteral("%1: the folder %2 has no place in the order of layers").arg(path, folder);
            continue;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            upward << QStringLiteral("cannot read ") + path;
            continue;
        }
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch m = include.match(lines[i]);
            if (m.hasMatch() && order.indexOf(m.captured(1)) > rank)
                upward << QStringLiteral("%1:%2: %3 reaches up into %4").arg(path).arg(i + 1).arg(folder, m.captured(1));
        }
    }
    EXPECT_TRUE(upward.isEmpty()) << upward.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, CoreIncludesNoLibraryAboveIt)
{
    static const QRegularExpression above(QStringLiteral("^\\s*#\\s*include\\s+\"(ui|print|cli|app)/"));
    const QStringList found = matchingLines(QStringLiteral("core"), above);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
