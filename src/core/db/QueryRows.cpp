/*
 * Reads every row of a statement into a DataSet through the adoc connection.
 */
#include "core/db/QueryRows.h"

#include "core/db/Sql.h"

namespace cs {

int LoadRows(Tdm& dm, DataSet& rows, const QString& sql, const QVariantList& params)
{
    // Closing first drops any paged result still open.
    rows.close();
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q, sql, params);
    rows.load(q);
    return rows.recordCount();
}

} // namespace cs
