/*
 * Keeps one registry of named queries, keyed by name for the whole process, and runs them.
 * RunNamedQuery looks up each declared parameter name in the caller's map and binds the values by
 * position in declared order. It then executes the backend's SQL forward-only into the caller's
 * DataSet.
 */
#include "core/db/objects/NamedQueries.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <QHash>

namespace cs {
namespace {

QHash<QString, NamedQuery>& registry()
{
    // As a function-local static, the registry exists on its first use, whenever a registration
    // function first calls this.
    static QHash<QString, NamedQuery> queries;
    return queries;
}

} // namespace

void RegisterNamedQuery(const NamedQuery& query) { registry().insert(query.name, query); }

bool HasNamedQuery(const QString& name) { return registry().contains(name); }

const NamedQuery& FindNamedQuery(const QString& name)
{
    auto it = registry().constFind(name);
    if (it == registry().constEnd())
        RaiseError(QStringLiteral("找不到查询 ") + name);
    return *it;
}

int RunNamedQuery(Tdm& dm, const QString& name, const QVariantMap& values, DataSet& out)
{
    const NamedQuery& q = FindNamedQuery(name);
    QVariantList params;
    // Entries in values that no parameter names are ignored; only the declared names are bound.
    for (const QString& p : q.parameters) {
        if (!values.contains(p))
            RaiseError(QStringLiteral("查询 %1 缺少参数 %2").arg(name, p));
        params << values.value(p);
    }
    QSqlQuery query(dm.adoc);
    query.setForwardOnly(true);
    Exec(query, q.sql(dm.backend()), params);
    out.load(query);
    return out.recordCount();
}

} // namespace cs
