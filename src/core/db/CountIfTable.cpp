/*
 * Counts the rows of a table that match a condition, giving 0 when the schema has no such table.
 */
#include "core/db/CountIfTable.h"

#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"

namespace cs {

int CountIfTable(Tdm& dm, const QString& table, const QString& condition, const QVariantList& params)
{
    // The statement uses the name as the catalog stores it, not the caller's text; the condition
    // is inserted unchanged.
    const QString name = CatalogTable(dm, table);
    if (name.isEmpty())
        return 0;
    return Scalar(dm, QStringLiteral("select count(*) from ") + name + QStringLiteral(" where ") + condition, params).toInt();
}

} // namespace cs
