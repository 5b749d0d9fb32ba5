#pragma once
// Backing up and restoring the company database as a whole, on either
// backend, while the program keeps running.
#include "core/backup/BackupFiles.h"

#include <QDateTime>
#include <QString>

class Tdm;

namespace cs {

// Writes a consistent copy of the open company to `path`. The copy is written
// beside the path and replaces an existing file only once it is whole, so a
// failed backup leaves the old file and the company as they were. The file
// is readable by its owner only: it holds the whole company. Throws Error.
void BackupCompany(Tdm& dm, const QString& path);

// Replaces the open company's content by the backup in `path`, after
// BackupFileList has opened and checked it (a rejected file throws
// BackupFileRejected and changes nothing). The replacement is one
// transaction: a failure leaves the company as it was. Afterwards the
// process's cached views of the company (options, operator, prepared
// statements) are stale: the client ends, the command line exits.
BackupFileListing RestoreCompany(Tdm& dm, const QString& path);

enum class AutoBackupResult { Written, Failed };
struct AutoBackupOutcome {
    AutoBackupResult result;
    QString path;
};

// The automatic backup before a restore, into the data directory's backup/
// folder under AutoBackupName of `at` (now, unless a caller fixes the
// moment), with a counter when that name is taken: it never replaces an
// earlier safety copy, so it asks nothing. Shows the wait window and
// "备份完成!!!", or "系统异常错误，请联系系统管理员！" with the cause when it
// fails. Never throws; a restore goes on only after Written.
AutoBackupOutcome AutoBackup(Tdm& dm, const QDateTime& at = QDateTime::currentDateTime());

} // namespace cs
