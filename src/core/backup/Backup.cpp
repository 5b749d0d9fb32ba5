#include "core/backup/Backup.h"

#include "core/backup/BackupBackends.h"
#include "core/db/Schema.h"
#include "core/db/SchemaCatalog.h"
#include "core/db/Tdm.h"
#include "core/frame/TWEXTOOL.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <filesystem>
#include <system_error>

namespace cs {
namespace backup {

QString SiblingTempPath(const QString& target)
{
    static std::atomic<int> counter{0};
    const QString path = QStringLiteral("%1.%2-%3.part").arg(target).arg(QCoreApplication::applicationPid()).arg(++counter);
    QFile::remove(path);
    return path;
}

bool CreatePrivateFile(const QString& path, bool mayExist)
{
    QFile file(path);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (!mayExist)
        mode |= QIODevice::NewOnly;
    if (!file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (!mayExist && file.exists())
            return false;
        RaiseError(QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()));
    }
    return true;
}

QString ReserveNewFile(const QString& path)
{
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? path : QStringLiteral("%1_%2").arg(path).arg(n);
        if (CreatePrivateFile(candidate, false))
            return candidate;
    }
}

void ReplaceFile(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    if (error)
        RaiseError(QStringLiteral("无法写入文件 %1：%2").arg(to, QString::fromLocal8Bit(error.message().c_str())));
}

} // namespace backup

namespace {

// The SQLite company file itself (and its journal files) is never a backup
// target or source, under any name: writing over it would pull the file from
// under every open connection, and reading it as a backup waits on the
// company's own lock. A link to it (symbolic or hard) is the same file: same
// device and inode.
bool isCompanyFile(Tdm& dm, const QString& path)
{
    if (dm.backend() != Backend::Sqlite)
        return false;
    const QString company = QFileInfo(dm.config().file).absoluteFilePath();
    const QString p = QFileInfo(path).absoluteFilePath();
    const std::filesystem::path given(QFile::encodeName(p).toStdString());
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString own = company + QString::fromLatin1(suffix);
        std::error_code error; // a file that does not exist is no other file
        if (p == own || std::filesystem::equivalent(given, std::filesystem::path(QFile::encodeName(own).toStdString()), error))
            return true;
    }
    return false;
}

} // namespace

void BackupCompany(Tdm& dm, const QString& path)
{
    const QFileInfo target(path);
    if (path.isEmpty())
        RaiseError(QStringLiteral("请选择备份文件"));
    if (target.isDir())
        RaiseError(QStringLiteral("%1 是文件夹，不能作为备份文件").arg(path));
    if (!target.absoluteDir().exists())
        RaiseError(QStringLiteral("文件夹 %1 不存在").arg(target.absolutePath()));
    if (isCompanyFile(dm, path))
        RaiseError(QStringLiteral("不能备份到公司数据库文件本身：%1").arg(path));
    const QString final = target.absoluteFilePath();
    const QString temp = backup::SiblingTempPath(final);
    try {
        // Private from the first byte: the backend writes into the empty file.
        backup::CreatePrivateFile(temp, true);
        if (dm.backend() == Backend::Sqlite)
            backup::SqliteWriteCopy(dm, temp);
        else
            backup::PgWriteDump(dm.config(), temp);
        backup::ReplaceFile(temp, final);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
}

BackupFileListing RestoreCompany(Tdm& dm, const QString& path)
{
    if (isCompanyFile(dm, path))
        throw BackupFileRejected(QStringLiteral("不能从公司数据库文件本身恢复：%1").arg(path));
    const BackupFileListing listing = BackupFileList(dm.backend(), path);
    const QString file = QFileInfo(path).absoluteFilePath();
    if (dm.backend() == Backend::Sqlite) {
        backup::SqliteReplaceContent(dm, file, listing.schemaVersion);
        ForgetCatalog(dm);
        return listing;
    }
    // psql commits the restore itself: the company as it is goes to a private
    // dump first and comes back when the restored one fails its checks.
    QTemporaryDir dir; // private (0700)
    if (!dir.isValid())
        RaiseError(QStringLiteral("无法创建临时文件夹：%1").arg(dir.errorString()));
    const QString before = dir.filePath(QStringLiteral("before-restore.dump"));
    const int versionBefore = SchemaVersion(dm);
    backup::CreatePrivateFile(before, true);
    backup::PgWriteDump(dm.config(), before);
    backup::PgRestore(dm.config(), file, listing.schemaVersion, true);
    ForgetCatalog(dm);
    try {
        backup::CheckRestoredCompany(dm, listing.schemaVersion);
    } catch (const Error&) {
        backup::PgRestore(dm.config(), before, versionBefore, true);
        ForgetCatalog(dm);
        throw;
    }
    return listing;
}

AutoBackupOutcome AutoBackup(Tdm& dm, const QDateTime& at)
{
    AutoBackupOutcome outcome{AutoBackupResult::Written, AutoBackupPath(dm.config(), at)};
    TWEXTOOL::ShowWait(QStringLiteral("正在备份数据,请稍候..."));
    try {
        QDir().mkpath(QFileInfo(outcome.path).absolutePath());
        outcome.path = backup::ReserveNewFile(outcome.path);
        BackupCompany(dm, outcome.path);
    } catch (const std::exception& e) {
        // The reserved name holds no backup: it must not pass for one.
        if (QFileInfo(outcome.path).size() == 0)
            QFile::remove(outcome.path);
        const auto* error = dynamic_cast<const Error*>(&e);
        TWEXTOOL::CloseWait();
        TWEXTOOL::ShowInfo(QStringLiteral("系统异常错误，请联系系统管理员！\n")
                           + (error ? error->text() : QString::fromLocal8Bit(e.what())));
        outcome.result = AutoBackupResult::Failed;
        return outcome;
    }
    TWEXTOOL::CloseWait();
    TWEXTOOL::ShowInfo(QStringLiteral("备份完成!!!"));
    return outcome;
}

} // namespace cs
