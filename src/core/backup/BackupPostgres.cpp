// PostgreSQL: a backup is a pg_dump archive in custom format; restoring runs
// the archive's script through psql in one transaction.
#include "core/backup/BackupBackends.h"
#include "core/backup/BackupPgScript.h"
#include "core/backup/BackupTools.h"
#include "core/db/TransactionGuard.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace cs::backup {
namespace {

// Drops every relation, routine and standalone type of the public schema,
// keeping the schema itself with its owner and grants. Names are read from
// the catalogue and quoted by format('%I'); IF EXISTS covers what an earlier
// CASCADE took along.
const char* kClearPublicSchema = R"sql(
do $$
declare r record;
begin
  for r in select format('%I.%I', n.nspname, c.relname) as name, c.relkind from pg_class c
           join pg_namespace n on n.oid = c.relnamespace
           where n.nspname = 'public' and c.relkind in ('r', 'p', 'f', 'v', 'm', 'S')
           order by case c.relkind when 'r' then 0 when 'p' then 0 when 'f' then 0 else 1 end loop
    execute format(case r.relkind when 'v' then 'drop view if exists %s cascade'
                                  when 'm' then 'drop materialized view if exists %s cascade'
                                  when 'S' then 'drop sequence if exists %s cascade'
                                  when 'f' then 'drop foreign table if exists %s cascade'
                                  else 'drop table if exists %s cascade' end, r.name);
  end loop;
  for r in select p.oid::regprocedure::text as name from pg_proc p
           join pg_namespace n on n.oid = p.pronamespace
           where n.nspname = 'public' and p.prokind in ('f', 'p') loop
    execute format('drop routine if exists %s cascade', r.name);
  end loop;
  for r in select format('%I.%I', n.nspname, t.typname) as name from pg_type t
           join pg_namespace n on n.oid = t.typnamespace
           where n.nspname = 'public' and t.typtype in ('e', 'd', 'r') loop
    execute format('drop type if exists %s cascade', r.name);
  end loop;
end $$)sql";

// Tables and views of the archive's table of contents
// ("214; 1259 16389 TABLE public name owner"); their columns come later.
SchemaShape archiveRelations(const QString& toc, QString* database)
{
    static const QRegularExpression relationLine(QStringLiteral("^\\d+; \\d+ \\d+ (TABLE|VIEW) public (\\S+)(\\s|$)"));
    static const QRegularExpression dbLine(QStringLiteral("^;\\s+dbname: (.*)$"));
    SchemaShape relations;
    for (const QString& line : toc.split(QLatin1Char('\n'))) {
        if (const auto m = relationLine.match(line); m.hasMatch()) {
            RelationShape relation;
            relation.view = m.captured(1) == QLatin1String("VIEW");
            relation.columnsKnown = !relation.view;
            relations.insert(m.captured(2).toLower(), relation);
        } else if (const auto d = dbLine.match(line); d.hasMatch()) {
            *database = d.captured(1).trimmed();
        }
    }
    return relations;
}

// Fills the tables' columns from the archive's schema script, where each
// table reads "CREATE TABLE public.name (" + one column per line + ");".
void addTableColumns(const QString& script, SchemaShape& shape)
{
    static const QRegularExpression createLine(QStringLiteral("^CREATE TABLE public\\.(\\S+) \\($"));
    RelationShape* table = nullptr;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        if (!table) {
            if (const auto m = createLine.match(line); m.hasMatch()) {
                QString name = m.captured(1);
                if (name.startsWith(QLatin1Char('"')))
                    name = name.mid(1, name.size() - 2);
                const auto found = shape.find(name.toLower());
                table = found == shape.end() ? nullptr : &*found;
            }
            continue;
        }
        if (line.startsWith(QLatin1Char(')'))) {
            table = nullptr;
            continue;
        }
        QString column = line.trimmed().section(QLatin1Char(' '), 0, 0);
        if (column == QLatin1String("CONSTRAINT"))
            continue;
        if (column.startsWith(QLatin1Char('"')))
            column = column.mid(1, column.size() - 2);
        table->columns.insert(column.toLower());
    }
}

// The rows of `table` in a data-only script: the COPY line's columns and
// each row's fields ("COPY public.t (a, b) FROM stdin;", tab-separated rows, "\.").
struct CopyRows {
    QStringList columns;
    QList<QStringList> rows;
};
CopyRows copyRows(const QString& script, const QString& table)
{
    static const QRegularExpression copyLine(QStringLiteral("^COPY public\\.(\\S+) \\((.*)\\) FROM stdin;$"));
    CopyRows found;
    bool inCopy = false;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        if (!inCopy) {
            const auto m = copyLine.match(line);
            inCopy = m.hasMatch() && m.captured(1) == table;
            if (inCopy)
                found.columns = m.captured(2).split(QStringLiteral(", "));
        } else if (line == QLatin1String("\\.")) {
            break;
        } else {
            found.rows << line.split(QLatin1Char('\t'));
        }
    }
    return found;
}

// The highest version among the rows of sys_schema.
int highestVersion(const CopyRows& schema)
{
    const qsizetype column = schema.columns.indexOf(QStringLiteral("version"));
    int version = 0;
    for (const QStringList& row : schema.rows)
        if (column >= 0 && column < row.size())
            version = std::max(version, row[column].toInt());
    return version;
}

// How many rows of kh_yhyinfo may log in.
int loginOperators(const CopyRows& operators)
{
    const qsizetype column = operators.columns.indexOf(QStringLiteral("kh_isczy"));
    int count = 0;
    for (const QStringList& row : operators.rows)
        if (column >= 0 && column < row.size() && row[column] == QLatin1String("1"))
            ++count;
    return count;
}

} // namespace

void PgWriteDump(const ConnectionConfig& company, const QString& target)
{
    const ToolRun run
        = RunPgTool(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--file"), target}, &company);
    if (!run.ok())
        RaiseError(ToolFailure(QStringLiteral("备份数据库 %1 失败").arg(company.describe()), run));
}

BackupFileListing PgListing(const QString& path)
{
    BackupFileListing listing;
    listing.backend = Backend::Postgres;
    const ToolRun toc = RunPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), path});
    if (!toc.ok())
        throw BackupFileRejected(QStringLiteral("备份文件 %1 已损坏或无法读取，不能恢复：%2").arg(path, toc.errors));
    listing.shape = archiveRelations(QString::fromUtf8(toc.output), &listing.database);
    if (!listing.shape.contains(QStringLiteral("sys_schema")) || !listing.shape.contains(QStringLiteral("kh_yhyinfo")))
        return listing;
    const ToolRun schema
        = RunPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--section=pre-data"), QStringLiteral("--file=-"), path});
    if (!schema.ok())
        throw BackupFileRejected(QStringLiteral("备份文件 %1 已损坏，不能恢复：%2").arg(path, schema.errors));
    addTableColumns(QString::fromUtf8(schema.output), listing.shape);
    const ToolRun rows = RunPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--data-only"), QStringLiteral("--table=sys_schema"),
                                                                  QStringLiteral("--table=kh_yhyinfo"), QStringLiteral("--file=-"), path});
    if (!rows.ok())
        throw BackupFileRejected(QStringLiteral("备份文件 %1 已损坏，不能恢复：%2").arg(path, rows.errors));
    const QString data = QString::fromUtf8(rows.output);
    listing.schemaVersion = highestVersion(copyRows(data, QStringLiteral("sys_schema")));
    listing.operators = loginOperators(copyRows(data, QStringLiteral("kh_yhyinfo")));
    return listing;
}

void PgRestore(const ConnectionConfig& database, const QString& archive, int version, bool clearFirst)
{
    QTemporaryDir dir; // private (0700): the script holds the company's data
    if (!dir.isValid())
        RaiseError(QStringLiteral("无法创建临时文件夹：%1").arg(dir.errorString()));
    const QString script = dir.filePath(QStringLiteral("restore.sql"));
    WriteRestoreScript(archive, script);
    // Every statement psql is about to run must be one a backup of our schema holds.
    RequireOurObjects(archive, version, RestoreScriptObjects(script), OurRestoreScriptObjects(database, version));

    QStringList args{QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--set=ON_ERROR_STOP=1"),
                     QStringLiteral("--single-transaction")};
    if (clearFirst) {
        // After the writer in progress, before the next one: the same lock as cs::TransactionGuard.
        args << QStringLiteral("--command=select pg_advisory_xact_lock(%1)").arg(TransactionGuard::kWriterLockKey)
             << QStringLiteral("--command=") + QString::fromUtf8(kClearPublicSchema);
    }
    args << QStringLiteral("--file") << script;
    const ToolRun run = RunPgTool(QStringLiteral("psql"), args, &database);
    if (!run.ok())
        RaiseError(ToolFailure(QStringLiteral("恢复数据库 %1 失败，数据库保持原样").arg(database.describe()), run));
}

} // namespace cs::backup
