#pragma once
// Named queries: the reports a database server would keep as stored
// procedures ("采购_订单末到货单位汇总表;1" and the like) are registered here by
// name, with their parameters, and run the same on both backends. Views are
// created by migrations with cs::CreateView; their definitions live beside
// the migration that creates them.
#include "core/db/ConnectionConfig.h"
#include "core/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class Tdm;

namespace cs {

struct NamedQuery {
    QString name;
    QStringList parameters; // "@dwid" style names, bound in this order
    // The select for the backend; parameters appear as '?' in the order above.
    QString (*sql)(Backend backend);
};

// Adds a query (areas call this from their registration function; a name
// registered twice replaces the first).
void RegisterNamedQuery(const NamedQuery& query);
bool HasNamedQuery(const QString& name);
const NamedQuery& FindNamedQuery(const QString& name);

// Runs the query with the given parameter values into `out` and returns the
// row count. An unknown name or a missing parameter raises "错误:...".
int RunNamedQuery(Tdm& dm, const QString& name, const QVariantMap& values, DataSet& out);

} // namespace cs
