#pragma once
// Which company database a command works on: --db URL, else sysfile.ini in
// the data directory, else the embedded company.db there.
#include "core/db/ConnectionConfig.h"

#include <QStringList>

namespace cli {

// Removes "--db URL" from args. Returns false (message printed) on a bad URL
// or a missing value.
bool TakeDatabaseOption(QStringList& args, cs::ConnectionConfig* config);

} // namespace cli
