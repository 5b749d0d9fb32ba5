/*
 * Builds SchemaShape maps from a SQLite catalogue, caches the shape that each schema version's
 * migrations produce, and compares a found shape with an expected one. ShapeOfVersion feeds a
 * scratch company's database to SqliteShape. MissingFromShape then lists what a backup's shape
 * lacks of that expected shape.
 */
#include "core/backup/BackupShape.h"

#include "core/db/ScratchCompany.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <map>

namespace cs {

SchemaShape SqliteShape(const QSqlDatabase& db)
{
    SchemaShape shape;
    QSqlQuery q(db);
    // The escape makes "_" literal, so only names that start with "sqlite_" are left out.
    Exec(q,
         QStringLiteral("select type, name from sqlite_master where type in ('table', 'view')"
                        " and name not like 'sqlite\\_%' escape '\\'"));
    while (q.next()) {
        const QString name = q.value(1).toString();
        RelationShape relation;
        relation.view = q.value(0).toString() == QLatin1String("view");
        // A view over a table that is gone has no readable columns: they count as missing.
        QSqlQuery columns(db);
        if (columns.exec(QStringLiteral("pragma table_info(\"%1\")").arg(QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")))))
            while (columns.next())
                relation.columns.insert(columns.value(1).toString().toLower());
        shape.insert(name.toLower(), relation);
    }
    return shape;
}

const SchemaShape& ShapeOfVersion(int version)
{
    static QMutex mutex;
    // Shapes per version stay for the whole process; map references stay valid as more versions
    // are added.
    static std::map<int, SchemaShape> shapes;
    const QMutexLocker lock(&mutex);
    if (const auto known = shapes.find(version); known != shapes.end())
        return known->second;
    // A default ConnectionConfig here builds the scratch company on SQLite.
    ScratchCompany scratch(ConnectionConfig{}, version);
    return shapes.emplace(version, SqliteShape(scratch.dm().adoc)).first->second;
}

QStringList MissingFromShape(const SchemaShape& found, const SchemaShape& expected)
{
    QStringList missing;
    for (auto e = expected.begin(); e != expected.end(); ++e) {
        const QString kind = e->view ? QStringLiteral("视图") : QStringLiteral("表");
        const auto f = found.find(e.key());
        // A relation found as the other kind, a view where a table is expected, counts as missing
        // just like an absent one.
        if (f == found.end() || f->view != e->view) {
            missing << kind + QLatin1Char(' ') + e.key();
            continue;
        }
        // Where the file did not tell the columns, only the relation's presence is checked.
        if (!f->columnsKnown)
            continue;
        // Sorted so the messages come in a fixed order; QSet iteration order is not fixed.
        QStringList columns(e->columns.begin(), e->columns.end());
        columns.sort();
        for (const QString& column : columns)
            if (!f->columns.contains(column))
                missing << QStringLiteral("%1 %2 的列 %3").arg(kind, e.key(), column);
    }
    return missing;
}

} // namespace cs
