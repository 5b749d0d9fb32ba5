#include "core/db/SchemaCatalog.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

namespace cs {
namespace {

void load(Tdm& dm)
{
    dm.catalog.clear();
    dm.catalogMisses.clear();
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    if (dm.backend() == Backend::Sqlite)
        Exec(q,
             QStringLiteral("select m.name, p.name from sqlite_master m join pragma_table_info(m.name) p"
                            " where m.type in ('table', 'view')"));
    else
        Exec(q,
             QStringLiteral("select table_name, column_name from information_schema.columns"
                            " where table_schema = current_schema()"));
    while (q.next()) {
        const QString t = q.value(0).toString(), c = q.value(1).toString();
        auto& cols = dm.catalog[t.toLower()];
        cols.insert(QString(), t); // the table's own name under the empty key
        cols.insert(c.toLower(), c);
    }
}

bool exists(Tdm& dm, const QString& lowerName)
{
    const QString sql = dm.backend() == Backend::Sqlite
        ? QStringLiteral("select count(*) from sqlite_master where type in ('table', 'view') and lower(name) = ?")
        : QStringLiteral("select count(*) from information_schema.tables where table_schema = current_schema() and lower(table_name) = ?");
    return Scalar(dm, sql, {lowerName}).toInt() > 0;
}

// Looks a name up, reading the schema again once when it is not known:
// a table created since the last read is found.
const QHash<QString, QString>* columnsOf(Tdm& dm, const QString& table)
{
    const QString key = table.trimmed().toLower();
    if (key.isEmpty())
        return nullptr;
    auto it = dm.catalog.constFind(key);
    if (it == dm.catalog.constEnd()) {
        // A name missing once stays missing until the schema changes
        // (ForgetCatalog): rules ask for tables that later work brings on every
        // save. Otherwise one name is asked for, and the whole list is read
        // again only when a table has appeared since the last read.
        if (dm.catalogMisses.contains(key))
            return nullptr;
        if (!dm.catalog.isEmpty() && !exists(dm, key)) {
            dm.catalogMisses.insert(key);
            return nullptr;
        }
        load(dm);
        it = dm.catalog.constFind(key);
        if (it == dm.catalog.constEnd())
            return nullptr;
    }
    return &*it;
}

} // namespace

QString CatalogTable(Tdm& dm, const QString& table)
{
    const auto* cols = columnsOf(dm, table);
    return cols ? cols->value(QString()) : QString();
}

QString CatalogColumn(Tdm& dm, const QString& table, const QString& column)
{
    const auto* cols = columnsOf(dm, table);
    const QString key = column.trimmed().toLower();
    if (!cols || key.isEmpty())
        return {};
    QString name = cols->value(key);
    if (name.isEmpty()) {
        load(dm);
        cols = columnsOf(dm, table);
        name = cols ? cols->value(key) : QString();
    }
    return name;
}

QString RequireTable(Tdm& dm, const QString& table)
{
    const QString name = CatalogTable(dm, table);
    if (name.isEmpty())
        RaiseError(QStringLiteral("数据表 %1 不存在").arg(table));
    return name;
}

QString RequireColumn(Tdm& dm, const QString& table, const QString& column)
{
    RequireTable(dm, table);
    const QString name = CatalogColumn(dm, table, column);
    if (name.isEmpty())
        RaiseError(QStringLiteral("数据表 %1 没有字段 %2").arg(table, column));
    return name;
}

void ForgetCatalog(Tdm& dm)
{
    dm.catalog.clear();
    dm.catalogMisses.clear();
    dm.declaredColumns.clear();
    // A prepared statement may describe a table the schema change touched.
    dm.statements.clear();
}

} // namespace cs
