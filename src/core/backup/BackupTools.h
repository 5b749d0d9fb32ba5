#pragma once
// The PostgreSQL client programs behind backup and restore (pg_dump,
// pg_restore, psql). They run with an argument list, never through a shell;
// the connection, the password included, travels in their environment
// (PGHOST, PGPORT, PGUSER, PGPASSWORD, PGDATABASE), so no name or password
// is parsed as an option or shows in the process list.
#include "core/db/ConnectionConfig.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cs {

struct ToolRun {
    int exitCode = -1;
    QByteArray output; // standard output
    QString errors;    // standard error, trimmed
    bool ok() const { return exitCode == 0; }
};

// Runs `program` (looked up on PATH) with `args` and waits for it. With a
// connection, that database is the program's default one. Throws Error when
// the program is not installed or cannot be started.
ToolRun RunPgTool(const QString& program, const QStringList& args, const ConnectionConfig* connection = nullptr);

// what + the program's own message, for a run that failed.
QString ToolFailure(const QString& what, const ToolRun& run);

} // namespace cs
