#pragma once
// Backup files of a company database: what a file holds (read and checked
// before anything is restored from it), the automatic backup's name and the
// rule for names of new databases.
//
// A backup of a SQLite company is itself a SQLite company file; a backup of a
// PostgreSQL company is a pg_dump archive in custom format.
#include "core/backup/BackupShape.h"
#include "core/db/ConnectionConfig.h"
#include "core/db/SchemaObjects.h"
#include "core/base/Errors.h"

#include <QDateTime>
#include <QString>

namespace cs {

// What a checked backup file holds.
struct BackupFileListing {
    Backend backend = Backend::Sqlite;
    int schemaVersion = 0;
    QString database;  // the database it was taken from, when the file names it
    SchemaShape shape; // the tables and views the file holds
    int operators = 0; // operators who may log in (kh_isczy = 1)
    SchemaObjects objects; // SQLite: every object of the file (an archive's are read as it is restored)
};

// A backup file that cannot be restored: missing, damaged, from another
// backend, not a company of this program, or from a newer program. The
// text says which, in words the user can act on.
class BackupFileRejected : public Error {
public:
    using Error::Error;
};

// Opens and checks a backup file for a company on `backend`: it exists, it is
// a file of that backend's kind, it is whole (SQLite's integrity check; a
// PostgreSQL archive's table of contents reads), it holds a company database
// of this program, at a schema version this program can open (an older one
// is upgraded when the company is next opened), with every table and view of
// that version and their columns, and at least one operator who may log in.
// A SQLite file must hold our objects of that version and nothing else
// (SchemaObjects.h); a PostgreSQL archive is held to the same when it is
// restored, since knowing ours needs the server. Throws BackupFileRejected.
// Reading a PostgreSQL archive needs pg_restore.
BackupFileListing BackupFileList(Backend backend, const QString& path);

// The name the company database goes by: the PostgreSQL database, or the
// SQLite file's name without its extension ("company").
QString CompanyDatabaseName(const ConnectionConfig& config);

// The company's name followed by the date and time, every part zero-padded
// so that two moments never share a name: "shop20240105090300" for shop at
// 2024-01-05 09:03:00.
QString AutoBackupName(const ConnectionConfig& config, const QDateTime& at);
// The data directory's backup/ folder + AutoBackupName (no extension). The
// automatic backup itself adds "_2", "_3", … when that file exists already.
QString AutoBackupPath(const ConnectionConfig& config, const QDateTime& at);

// A new database's name is used as a file name (SQLite) and as a quoted
// identifier (PostgreSQL): letters of any script, digits and '_', not
// starting with a digit, at most 63 bytes. Throws Error otherwise.
void CheckNewDatabaseName(const QString& name);

} // namespace cs
