/*
 * Decides whether a file may be restored into a company. BackupFileList checks it stage by stage:
 * the path, its first bytes, the backend's own listing, schema version, completeness, objects and
 * operators. It throws BackupFileRejected at the first failure, so any listing it returns has
 * passed every check. FewOf and RequireOurObjects shorten problem lists into messages; the rest
 * derives the automatic backup's name and path and validates names for new databases.
 */
#include "core/backup/BackupFiles.h"

#include "core/backup/BackupBackends.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cs {
namespace {

QString backendName(Backend b) { return b == Backend::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"); }

// The kind of file by its first bytes; false when it is neither.
bool sniff(const QString& path, Backend* kind)
{
    QFile f(path);
    // An unreadable file is rejected with the reason Qt gives, not as "not a backup".
    if (!f.open(QIODevice::ReadOnly))
        throw BackupFileRejected(QStringLiteral("无法读取备份文件 %1：%2").arg(path, f.errorString()));
    // A SQLite file starts with the 16-byte "SQLite format 3" plus NUL, a pg_dump custom archive
    // with "PGDMP". A file shorter than 16 bytes fails the SQLite test.
    const QByteArray head = f.read(16);
    if (head == QByteArray("SQLite format 3\0", 16)) {
        *kind = Backend::Sqlite;
        return true;
    }
    if (head.startsWith("PGDMP")) {
        *kind = Backend::Postgres;
        return true;
    }
    return false;
}

} // namespace

namespace backup {

QString FewOf(const QStringList& items)
{
    // With 7 items the result is the first five joined, then " 等 7 项": the total count, not the
    // number left out.
    QString what = QStringList(items.mid(0, 5)).join(QStringLiteral("、"));
    if (items.size() > 5)
        what += QStringLiteral(" 等 %1 项").arg(items.size());
    return what;
}

void RequireOurObjects(const QString& path, int version, const SchemaObjects& found, const SchemaObjects& ours)
{
    // An empty problem list means the objects match and nothing is thrown.
    const QStringList problems = CompareSchemaObjects(found, ours);
    if (!problems.isEmpty())
        throw BackupFileRejected(QStringLiteral("备份文件 %1 的数据库对象与本程序（数据库版本 %2）的定义不符，不能恢复：%3")
                                     .arg(path)
                                     .arg(version)
                                     .arg(FewOf(problems)));
}

} // namespace backup

BackupFileListing BackupFileList(Backend backend, const QString& path)
{
    const QFileInfo info(path);
    // The folder test comes first so a folder gets its own message. An empty path falls to
    // "文件不存在！".
    if (!path.isEmpty() && info.isDir())
        throw BackupFileRejected(QStringLiteral("%1 是文件夹，应为备份文件").arg(path));
    if (path.isEmpty() || !info.isFile())
        throw BackupFileRejected(QStringLiteral("文件不存在！"));
    Backend kind;
    if (!sniff(path, &kind))
        throw BackupFileRejected(QStringLiteral("文件 %1 不是本程序的备份文件，不能恢复").arg(path));
    if (kind != backend)
        throw BackupFileRejected(
            QStringLiteral("文件 %1 是 %2 公司数据库的备份，不能恢复到 %3 公司数据库").arg(path, backendName(kind), backendName(backend)));
    const BackupFileListing listing
        = backend == Backend::Sqlite ? backup::SqliteListing(info.absoluteFilePath()) : backup::PgListing(info.absoluteFilePath());
    // A listing that found no company of this program reports version 0.
    if (listing.schemaVersion <= 0)
        throw BackupFileRejected(QStringLiteral("文件 %1 不是本程序的公司数据库备份，不能恢复").arg(path));
    // Older versions pass and are upgraded later; only newer ones are refused here.
    if (listing.schemaVersion > LatestSchemaVersion())
        throw BackupFileRejected(QStringLiteral("备份文件的数据库版本(%1)高于本程序支持的版本(%2)，请使用新版程序恢复")
                                     .arg(listing.schemaVersion)
                                     .arg(LatestSchemaVersion()));
    // A file cut down to a few tables would otherwise replace the whole company.
    const QStringList missing = MissingFromShape(listing.shape, ShapeOfVersion(listing.schemaVersion));
    if (!missing.isEmpty())
        throw BackupFileRejected(
            QStringLiteral("备份文件 %1 不是完整的公司数据库（缺少%2），不能恢复").arg(path, backup::FewOf(missing)));
    // A trigger or view of the file's own would run in the company once restored.
    if (backend == Backend::Sqlite)
        backup::RequireOurObjects(path, listing.schemaVersion, listing.objects,
                                  OurSchemaObjects(ConnectionConfig{}, listing.schemaVersion));
    // A company restored without a login-capable operator would lock everyone out.
    if (listing.operators <= 0)
        throw BackupFileRejected(QStringLiteral("备份文件 %1 中没有可以登录的操作员，恢复后无人能登录，不能恢复").arg(path));
    return listing;
}

QString CompanyDatabaseName(const ConnectionConfig& config)
{
    // completeBaseName drops only the last suffix: shop.old.db gives shop.old.
    return config.backend == Backend::Sqlite ? QFileInfo(config.file).completeBaseName() : config.database;
}

QString AutoBackupName(const ConnectionConfig& config, const QDateTime& at)
{
    return CompanyDatabaseName(config) + at.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString AutoBackupPath(const ConnectionConfig& config, const QDateTime& at)
{
    // DataDir() is expected to end with a separator, since "backup/" is appended directly.
    return DataDir() + QStringLiteral("backup/") + AutoBackupName(config, at);
}

void CheckNewDatabaseName(const QString& name)
{
    if (name.isEmpty())
        RaiseError(QStringLiteral("请输入数据库名称"));
    // The limit counts UTF-8 bytes, not characters: a Chinese character takes 3 bytes, so 21 of
    // them reach 63. isLetterOrNumber admits letters of any script; once ok is false the loop
    // keeps it false.
    bool ok = !name.at(0).isDigit() && name.toUtf8().size() <= 63;
    for (QChar c : name)
        ok = ok && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    if (!ok)
        RaiseError(QStringLiteral("数据库名称“%1”不能使用：只能由字母、数字和下划线组成，不以数字开头，最长 63 字节").arg(name));
}

} // namespace cs
