#pragma once
// The schema's own list of tables, views and columns. Names that come from
// data (rule tables naming a table or a column) are checked here before they
// reach SQL, so a rule row cannot change what a statement does.
#include <QString>

class Tdm;

namespace cs {

// The table's name as created, or "" when no such table or view exists
// (names compare without regard to case, as the database does).
QString CatalogTable(Tdm& dm, const QString& table);
// The column's name as created, or "" when the table has no such column.
QString CatalogColumn(Tdm& dm, const QString& table, const QString& column);

// Checked forms: raise "错误:数据表 X 不存在" / "错误:数据表 X 没有字段 Y".
QString RequireTable(Tdm& dm, const QString& table);
QString RequireColumn(Tdm& dm, const QString& table, const QString& column);

// Drops the cached list and the prepared statements (after DDL).
void ForgetCatalog(Tdm& dm);

} // namespace cs
