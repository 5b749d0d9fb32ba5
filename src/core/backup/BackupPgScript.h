#pragma once
// The restore script pg_restore writes from an archive, read as the objects
// it would create: used by BackupPostgres.cpp only. Nothing of a script runs
// before every object in it is found to be ours.
#include "core/db/ConnectionConfig.h"
#include "core/db/SchemaObjects.h"

#include <QString>

namespace cs::backup {

// Writes the archive as one plain SQL script (owners and grants left out).
// Throws BackupFileRejected when the archive cannot be read whole.
void WriteRestoreScript(const QString& archive, const QString& script);

// The script's entries as objects: kind and name from pg_restore's header
// of each entry ("-- Name: x; Type: TRIGGER; …"), the definition every line
// of it. Rows of a COPY block are left out, and so are the values that differ
// from one backup of our schema to the next: a sequence's current value, the
// server's version in a comment, the random key of \restrict. Throws Error
// when the script cannot be read.
SchemaObjects RestoreScriptObjects(const QString& script);

// The script's objects of a backup of our schema at `version`: a scratch
// company on the server of `company`, backed up and written as a script by
// the same programs; once per server, version and process. Throws Error.
const SchemaObjects& OurRestoreScriptObjects(const ConnectionConfig& company, int version);

} // namespace cs::backup
