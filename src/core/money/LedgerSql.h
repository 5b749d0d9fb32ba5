#pragma once
// SQL pieces shared by the ledger's queries.
#include "core/db/ConnectionConfig.h"

#include <QString>

namespace cs {

// sum(<expr>) over amounts, exact to the 4 stored decimals on both backends,
// optionally as a window function (`window` is the text inside "over (...)").
// PostgreSQL adds numerics exactly. SQLite keeps amounts as REAL: there each
// value is taken as whole 1/10000 units and added as integers, so a running
// balance over 50,000 rows reads exactly as the stored amounts add up.
// Like sum(), the result is NULL over no rows.
QString ExactSumSql(Backend backend, const QString& expr, const QString& window = {});

} // namespace cs
