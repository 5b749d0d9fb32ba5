/*
 * Produces a sum expression whose result is exact to 4 decimals on either backend.
 */
#include "core/money/LedgerSql.h"

namespace cs {

QString ExactSumSql(Backend backend, const QString& expr, const QString& window)
{
    const QString over = window.isEmpty() ? QString() : QStringLiteral(" over (") + window + QLatin1Char(')');
    if (backend == Backend::Postgres)
        return QStringLiteral("sum(") + expr + QLatin1Char(')') + over;
    // For example, 0.1 and 0.2 become 1000 and 2000, sum to 3000, and divide back to 0.3. Any
    // window goes after the integer sum, so the division applies to each row's result.
    return QStringLiteral("(sum(cast(round((") + expr + QStringLiteral(") * 10000) as integer))") + over + QStringLiteral(" / 10000.0)");
}

} // namespace cs
