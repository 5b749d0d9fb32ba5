#pragma once
// Year-end: the company's backup restored as a new, separately named
// database — the archive of the year — entered in the account-set registry.
// The company database itself is not changed.
#include "core/db/ConnectionConfig.h"

#include <QString>

class Tdm;

namespace cs {

// Restores the backup in `backupPath` as the new database `newName` and
// registers it under `fullName`. Refuses, changing nothing:
//  - a name that cannot be a database name (CheckNewDatabaseName);
//  - a name that is already a database: "数据库已经存在，故不能再次创建";
//  - a name already in the registry, even when its database is gone:
//    "新创建的数据库名已经存在，故不能删除";
//  - a backup file BackupFileList rejects.
// The registry row is written only after the restore succeeded; a restore
// that fails leaves no half-made database behind. Throws Error.
void CreateYearEndArchive(Tdm& dm, const QString& backupPath, const QString& newName, const QString& fullName);

// Where a SQLite archive named `name` lies: beside the company file, <name>.db.
QString ArchiveDatabaseFile(const ConnectionConfig& company, const QString& name);

} // namespace cs
