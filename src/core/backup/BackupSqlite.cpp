// SQLite: a backup is a company file written by VACUUM INTO; restoring copies
// the backup's objects and rows into the open company inside one writer
// transaction, so the company file is never swapped under other clients.
#include "core/backup/BackupBackends.h"
#include "core/db/SchemaCatalog.h"
#include "core/db/SchemaObjects.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <vector>

namespace cs::backup {
namespace {

std::atomic<int> g_connections{0};

void requireNoTransaction(Tdm& dm)
{
    if (dm.transactionDepth > 0)
        RaiseError(QStringLiteral("备份和恢复不能在未完成的事务中进行"));
}

QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

struct SchemaObject {
    QString type, name, sql;
};

// The objects of one schema ("main" or the attached backup) other than
// SQLite's own, tables first in the order they were created.
std::vector<SchemaObject> objectsOf(Tdm& dm, const QString& schema)
{
    QSqlQuery q(dm.adoc);
    Exec(q,
         QStringLiteral("select type, name, coalesce(sql, '') from %1.sqlite_master"
                        " where name not like 'sqlite\\_%' escape '\\' order by case type when 'table' then 0 else 1 end, rowid")
             .arg(schema));
    std::vector<SchemaObject> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

bool hasTable(Tdm& dm, const QString& schema, const QString& table)
{
    return Scalar(dm, QStringLiteral("select count(*) from %1.sqlite_master where type = 'table' and name = ?").arg(schema), {table})
               .toInt()
        > 0;
}

// Detaches the backup when the restore ends, after its transaction closed.
struct Attached {
    Tdm& dm;
    ~Attached()
    {
        QSqlQuery q(dm.adoc);
        q.exec(QStringLiteral("detach database cs_backup"));
    }
};

// The backup's definition of an object, run in the company. Only the
// definitions SQLite itself writes (create table/index/view/trigger) are run.
void create(Tdm& dm, const SchemaObject& o)
{
    if (!o.sql.trimmed().startsWith(QStringLiteral("create"), Qt::CaseInsensitive))
        throw BackupFileRejected(QStringLiteral("备份文件中的对象 %1 的定义无法识别，不能恢复").arg(o.name));
    Exec(dm, o.sql);
}

} // namespace

void SqliteWriteCopy(Tdm& dm, const QString& target)
{
    requireNoTransaction(dm);
    QSqlQuery q(dm.adoc);
    Exec(q, QStringLiteral("vacuum into ?"), {target});
}

BackupFileListing SqliteListing(const QString& path)
{
    const QString name = QStringLiteral("cs_backup_check_%1").arg(++g_connections);
    BackupFileListing listing;
    listing.backend = Backend::Sqlite;
    QString damage;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            damage = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("pragma integrity_check"))) {
                damage = q.lastError().text();
            } else {
                QStringList problems;
                while (q.next())
                    if (q.value(0).toString() != QLatin1String("ok"))
                        problems << q.value(0).toString();
                damage = problems.mid(0, 3).join(QStringLiteral("；"));
            }
            q.finish();
            if (damage.isEmpty()) {
                auto tableCount = [&](const char* table) {
                    QSqlQuery t(db);
                    t.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"));
                    t.addBindValue(QString::fromLatin1(table));
                    return t.exec() && t.next() ? t.value(0).toInt() : 0;
                };
                if (tableCount("sys_schema") > 0 && tableCount("kh_yhyinfo") > 0) {
                    QSqlQuery v(db);
                    if (v.exec(QStringLiteral("select max(version) from sys_schema")) && v.next())
                        listing.schemaVersion = v.value(0).toInt();
                    if (v.exec(QStringLiteral("select count(*) from kh_yhyinfo where kh_isczy = 1")) && v.next())
                        listing.operators = v.value(0).toInt();
                }
                try {
                    listing.shape = SqliteShape(db);
                    listing.objects = SqliteSchemaObjects(db);
                } catch (const Error& e) {
                    damage = e.text();
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!damage.isEmpty())
        throw BackupFileRejected(QStringLiteral("备份文件 %1 已损坏，不能恢复：%2").arg(path, damage));
    return listing;
}

void SqliteReplaceContent(Tdm& dm, const QString& backup, int version)
{
    requireNoTransaction(dm);
    // Statements kept prepared on the company's tables would hold them open.
    ForgetCatalog(dm);
    dm.qtemp.finish();
    dm.qtemp1.finish();
    Exec(dm, QStringLiteral("attach database ? as cs_backup"), {backup});
    const Attached attached{dm};
    {
        TransactionGuard guard(dm);
        // What is created below is what is attached now, whatever the file held when it was checked.
        RequireOurObjects(backup, version, SqliteSchemaObjects(dm.adoc, QStringLiteral("cs_backup")),
                          OurSchemaObjects(ConnectionConfig{}, version));
        // Foreign keys, where a table has them, are checked once the whole backup is in.
        Exec(dm, QStringLiteral("pragma defer_foreign_keys = on"));
        const std::vector<SchemaObject> old = objectsOf(dm, QStringLiteral("main"));
        // Views and triggers before the tables they name; indexes go with their tables.
        for (const char* type : {"view", "trigger", "table"})
            for (const SchemaObject& o : old)
                if (o.type == QLatin1String(type))
                    Exec(dm, QStringLiteral("drop %1 if exists main.%2").arg(o.type, quoted(o.name)));

        const std::vector<SchemaObject> objects = objectsOf(dm, QStringLiteral("cs_backup"));
        for (const SchemaObject& o : objects) {
            if (o.type != QLatin1String("table"))
                continue;
            create(dm, o);
            Exec(dm, QStringLiteral("insert into main.%1 select * from cs_backup.%1").arg(quoted(o.name)));
        }
        // Keys handed out by autoincrement continue where the backup's did.
        if (hasTable(dm, QStringLiteral("cs_backup"), QStringLiteral("sqlite_sequence"))
            && hasTable(dm, QStringLiteral("main"), QStringLiteral("sqlite_sequence"))) {
            Exec(dm, QStringLiteral("delete from main.sqlite_sequence"));
            Exec(dm, QStringLiteral("insert into main.sqlite_sequence select * from cs_backup.sqlite_sequence"));
        }
        // Indexes after the rows: one build per index instead of an update per row.
        for (const char* type : {"index", "view", "trigger"})
            for (const SchemaObject& o : objects)
                if (o.type == QLatin1String(type) && !o.sql.isEmpty())
                    create(dm, o);
        CheckRestoredCompany(dm, version);
        guard.commit();
    }
    ForgetCatalog(dm);
}

} // namespace cs::backup
