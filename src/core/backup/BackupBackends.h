#pragma once
// The two backends' ways of copying a company database whole; used by
// Backup.cpp and YearEnd.cpp only.
#include "core/backup/BackupFiles.h"
#include "core/db/ConnectionConfig.h"

#include <QString>

class Tdm;

namespace cs::backup {

// SQLite: VACUUM INTO, a consistent copy taken while the company stays open
// for everyone. `target` must not exist yet or be empty.
void SqliteWriteCopy(Tdm& dm, const QString& target);
// Opens the file read-only and runs the integrity check; the schema version
// is 0 when the file holds no company of this program.
BackupFileListing SqliteListing(const QString& path);
// Replaces every table, index, view and trigger of the open company by those
// of the (checked) backup file of schema `version`, in one writer
// transaction: other clients see the old company or the new one, and a
// failure leaves the old one. The file's objects are compared with ours once
// more inside the transaction, as they are about to be created.
void SqliteReplaceContent(Tdm& dm, const QString& backup, int version);

// PostgreSQL: pg_dump in custom format into `target`.
void PgWriteDump(const ConnectionConfig& company, const QString& target);
// Reads the archive's table of contents and the rows of sys_schema.
BackupFileListing PgListing(const QString& path);
// Restores the (checked) archive of schema `version` into `database`: the
// archive is first turned into a script as a whole (a damaged archive fails
// here), whose objects must be ours of that version (BackupFileRejected
// otherwise, before anything runs); then psql runs it in one transaction,
// after dropping what the database holds when `clearFirst`. A failure rolls
// everything back.
void PgRestore(const ConnectionConfig& database, const QString& archive, int version, bool clearFirst);

// The checks of a company just restored, before the restore is kept: its
// objects must be ours of `version`, and a company of today's version must
// pass the company check. A problem throws. Runs inside the SQLite restore's
// transaction, so a failure rolls it back; a PostgreSQL restore commits
// inside psql, so RestoreCompany puts the company back from a dump taken
// just before.
void CheckRestoredCompany(Tdm& dm, int version);

// The first five of `items` joined by "、", and how many there are when more.
QString FewOf(const QStringList& items);
// Throws BackupFileRejected naming what `found` (the objects of the backup
// in `path`) has that is not ours, lacks or defines otherwise.
void RequireOurObjects(const QString& path, int version, const SchemaObjects& found, const SchemaObjects& ours);

// A path beside `target` that does not exist, for writing a file that
// replaces `target` only once it is whole.
QString SiblingTempPath(const QString& target);
// Creates `path` empty with owner-only permissions (0600). Without
// `mayExist`, an existing file is left alone and false returned. Throws
// Error when the file cannot be written.
bool CreatePrivateFile(const QString& path, bool mayExist = false);
// `path`, or `path` + "_2", "_3", … : the first that does not exist, created
// empty and private so that no other writer takes the name meanwhile.
QString ReserveNewFile(const QString& path);
// Moves `from` to `to`, replacing `to` (the same directory, so it is atomic).
void ReplaceFile(const QString& from, const QString& to);

} // namespace cs::backup
