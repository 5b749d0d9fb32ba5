/*
 * Turns a pg_restore archive into a plain SQL script and reads that script back as named schema
 * objects, so an archive can be compared object by object with a backup of this program's own
 * schema. WriteRestoreScript writes the file that RestoreScriptObjects parses.
 * OurRestoreScriptObjects chains both on a fresh dump of a scratch company and caches the result
 * per server, port and version under a mutex. The parser holds the current entry's kind, name and
 * lines, and flushes them each time a new pg_restore header line begins.
 */
#include "core/backup/BackupPgScript.h"

#include "core/backup/BackupBackends.h"
#include "core/backup/BackupTools.h"
#include "core/db/ScratchCompany.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

namespace cs::backup {
namespace {

// Kinds whose entries pg_restore names "<table> <object>".
bool namedByTable(const QString& kind)
{
    static const QStringList kinds = {QStringLiteral("trigger"), QStringLiteral("constraint"), QStringLiteral("fk constraint"),
                                      QStringLiteral("check constraint"), QStringLiteral("default"), QStringLiteral("rule"),
                                      QStringLiteral("policy")};
    return kinds.contains(kind);
}

// A line with the parts that differ between two backups of the same schema
// replaced by a fixed text. The patterns match whole lines only, so nothing
// else is hidden behind them.
QByteArray normalised(const QByteArray& line)
{
    // Each pattern captures the fixed part of its line as group 1. The rest is replaced, so
    // "SELECT pg_catalog.setval('public.s', 42, true);" becomes "SELECT
    // pg_catalog.setval('public.s', …" in every backup alike.
    static const QRegularExpression varying[] = {
        QRegularExpression(QStringLiteral("^(-- Dumped from database version ).*$")),
        QRegularExpression(QStringLiteral("^(-- Dumped by pg_dump version ).*$")),
        QRegularExpression(QStringLiteral("^(\\\\(?:un)?restrict )[A-Za-z0-9]+$")),
        QRegularExpression(QStringLiteral("^(SELECT pg_catalog\\.setval\\('[^']*', )\\d+, (?:true|false)\\);$")),
        QRegularExpression(QStringLiteral("^(SET client_encoding = )'[A-Za-z0-9_]+';$")),
    };
    const QString text = QString::fromUtf8(line);
    for (const QRegularExpression& re : varying)
        if (const auto m = re.match(text); m.hasMatch())
            return m.captured(1).toUtf8() + "…";
    return line;
}

} // namespace

void WriteRestoreScript(const QString& archive, const QString& script)
{
    // --no-owner and --no-privileges keep ownership and grant statements out of the script; a
    // non-zero exit rejects the archive with pg_restore's own error text.
    const ToolRun read
        = RunPgTool(QStringLiteral("pg_restore"),
                    {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--file"), script, archive});
    if (!read.ok())
        throw BackupFileRejected(QStringLiteral("备份文件 %1 已损坏，不能恢复：%2").arg(archive, read.errors));
}

SchemaObjects RestoreScriptObjects(const QString& script)
{
    static const QRegularExpression header(
        QStringLiteral("^-- (?:Data for )?Name: (.*); Type: (.*); Schema: (.*); Owner: (.*)$"));
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly))
        RaiseError(QStringLiteral("无法读取文件 %1：%2").arg(script, file.errorString()));
    SchemaObjects objects;
    // Lines before the first header, such as the leading SET statements, gather under kind
    // "preamble" with an empty name.
    QString kind = QStringLiteral("preamble");
    QString name;
    QByteArray definition;
    bool copying = false;
    const auto flush = [&] {
        AddSchemaObject(objects, kind, name, QString::fromUtf8(definition));
        definition.clear();
    };
    while (!file.atEnd()) {
        // readLine keeps the line end and only "\n" is chopped, so a "\r" stays; that is why the
        // terminator is also checked with a trailing "\r".
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (copying) {
            // psql ends a COPY block at a line "\." and at nothing else.
            if (line == "\\." || line == "\\.\r") {
                copying = false;
                // Only the terminator is kept from a COPY block; its row lines are skipped by the
                // continue below.
                definition += line + '\n';
            }
            continue;
        }
        if (const auto m = header.match(QString::fromUtf8(line)); m.hasMatch()) {
            // The header line opens a new entry: it is added below to the fresh definition after
            // the previous entry is flushed.
            flush();
            kind = m.captured(2).toLower();
            name = m.captured(1);
            // A constraint entry named "t1 c1" becomes "c1" with table "t1" in the suffix; a name
            // without a space stays as it is.
            if (namedByTable(kind) && name.contains(QLatin1Char(' ')))
                name = QStringLiteral("%1（表 %2）").arg(name.section(QLatin1Char(' '), 1), name.section(QLatin1Char(' '), 0, 0));
            const QString schema = m.captured(3);
            // Entries outside any schema carry "-"; an object in another schema, such as "audit",
            // gets the prefix, as in "audit.log".
            if (schema != QLatin1String("public") && schema != QLatin1String("-"))
                name = schema + QLatin1Char('.') + name;
        }
        // Set after the COPY line itself, so that line stays in the definition and only the rows
        // after it are left out.
        copying = line.startsWith("COPY ") && line.endsWith(" FROM stdin;");
        definition += normalised(line) + '\n';
    }
    // The last entry has no following header, so it is flushed here.
    flush();
    return objects;
}

const SchemaObjects& OurRestoreScriptObjects(const ConnectionConfig& company, int version)
{
    static QMutex mutex;
    static std::map<QString, SchemaObjects> known;
    const QMutexLocker lock(&mutex);
    // Cache key such as "db.local:5432/12"; the mutex is held through the dump, so a second caller
    // for the same key waits and then reuses the result.
    const QString id = QStringLiteral("%1:%2/%3").arg(company.server).arg(company.port).arg(version);
    if (const auto it = known.find(id); it != known.end())
        return it->second;
    QTemporaryDir dir;
    if (!dir.isValid())
        RaiseError(QStringLiteral("无法创建临时文件夹：%1").arg(dir.errorString()));
    const QString archive = dir.filePath(QStringLiteral("ours.dump"));
    const QString script = dir.filePath(QStringLiteral("ours.sql"));
    {
        // The scratch company lives only until its archive is written; the script is produced from
        // the archive afterwards.
        ScratchCompany scratch(company, version);
        PgWriteDump(scratch.config(), archive);
    }
    WriteRestoreScript(archive, script);
    // std::map nodes never move, so the returned reference stays valid while other keys are added.
    return known.emplace(id, RestoreScriptObjects(script)).first->second;
}

} // namespace cs::backup
