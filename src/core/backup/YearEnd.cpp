/*
 * Creates a year-end archive database from a backup file, as a file beside a SQLite company or as
 * a new database on the PostgreSQL server, and registers it. CreateYearEndArchive checks the name,
 * refuses one that exists either in the backend or in the registry, and reads the backup's schema
 * version from its listing. It then restores and adds the name to the registry only after the
 * restore has succeeded.
 */
#include "core/backup/YearEnd.h"

#include "core/backup/AccountSetRegistry.h"
#include "core/backup/BackupBackends.h"
#include "core/backup/BackupFiles.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"

#include <QFile>
#include <QFileInfo>

namespace cs {
namespace {

bool databaseExists(Tdm& dm, const QString& name)
{
    // On SQLite an archive is a file beside the company file, so existence is a file check.
    if (dm.backend() == Backend::Sqlite)
        return QFileInfo::exists(ArchiveDatabaseFile(dm.config(), name));
    return Scalar(dm, QStringLiteral("select count(*) from pg_database where datname = ?"), {name}).toInt() > 0;
}

// The name has passed CheckNewDatabaseName: quoting keeps it exactly as typed.
QString quotedName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

void restoreSqliteArchive(const ConnectionConfig& company, const QString& backup, const QString& name)
{
    // For company file "/data/co.db" and name "arch", the target is "/data/arch.db".
    const QString target = ArchiveDatabaseFile(company, name);
    const QString temp = backup::SiblingTempPath(target);
    QFile source(backup);
    if (!source.copy(temp)) {
        // A partly written copy is removed before the error is raised.
        QFile::remove(temp);
        RaiseError(QStringLiteral("无法创建数据库文件 %1：%2").arg(target, source.errorString()));
    }
    // rename never replaces: a file that appeared meanwhile is kept.
    if (!QFile::rename(temp, target)) {
        // The temp file is removed so only the target name can remain.
        QFile::remove(temp);
        RaiseError(QStringLiteral("无法创建数据库文件 %1").arg(target));
    }
}

void restorePgArchive(AccountSetRegistry& registry, const ConnectionConfig& company, const QString& backup, int version,
                      const QString& name)
{
    // The archive is restored into this new, empty database, so PgRestore is called with
    // clearFirst false.
    Exec(registry.connection(), QStringLiteral("create database ") + quotedName(name));
    ConnectionConfig archive = company;
    archive.database = name;
    try {
        backup::PgRestore(archive, backup, version, false);
    } catch (...) {
        try {
            // Errors of the cleanup drop are swallowed so that the restore's own exception is the
            // one rethrown.
            Exec(registry.connection(), QStringLiteral("drop database if exists ") + quotedName(name));
        } catch (...) {}
        throw;
    }
}

} // namespace

QString ArchiveDatabaseFile(const ConnectionConfig& company, const QString& name)
{
    return QFileInfo(company.file).absolutePath() + QLatin1Char('/') + name + QStringLiteral(".db");
}

void CreateYearEndArchive(Tdm& dm, const QString& backupPath, const QString& newName, const QString& fullName)
{
    CheckNewDatabaseName(newName);
    if (databaseExists(dm, newName))
        throw Error(QStringLiteral("数据库已经存在，故不能再次创建"));
    AccountSetRegistry registry(dm.config());
    if (registry.contains(newName))
        throw Error(QStringLiteral("新创建的数据库名已经存在，故不能删除"));
    // The backup's schema version decides which shape of our own schema the archive is checked
    // against during a PostgreSQL restore.
    const int version = BackupFileList(dm.backend(), backupPath).schemaVersion;
    const QString backup = QFileInfo(backupPath).absoluteFilePath();
    if (dm.backend() == Backend::Sqlite)
        restoreSqliteArchive(dm.config(), backup, newName);
    else
        restorePgArchive(registry, dm.config(), backup, version, newName);
    // Reached only after the restore succeeded, so the registry never lists an archive that failed
    // to restore.
    registry.add(newName, fullName);
}

} // namespace cs
