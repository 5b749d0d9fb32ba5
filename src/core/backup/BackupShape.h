#pragma once
// The tables and views a company database holds at a schema version, with
// their columns: what a backup file must hold before it may replace the
// company. The expected shape comes from the program's own migrations, so it
// can never fall behind the schema.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace cs {

struct RelationShape {
    bool view = false;
    bool columnsKnown = true; // false where the file does not tell (a view in a PostgreSQL archive)
    QSet<QString> columns;    // lower case
};
// Relation name (lower case) → its shape.
using SchemaShape = QMap<QString, RelationShape>;

// Every table and view of a SQLite database other than SQLite's own, with
// their columns. Throws Error when the catalogue cannot be read.
SchemaShape SqliteShape(const QSqlDatabase& db);

// The shape of a company at `version`: the migrations up to it, run on a
// scratch in-memory database; worked out once per version and process.
const SchemaShape& ShapeOfVersion(int version);

// What `found` lacks of `expected`, as the user reads it ("表 jc_wpinfo",
// "表 jc_wpinfo 的列 wp_mc", "视图 view_crjl"); empty when nothing lacks.
// Relations and columns beyond the expected ones are no fault.
QStringList MissingFromShape(const SchemaShape& found, const SchemaShape& expected);

} // namespace cs
