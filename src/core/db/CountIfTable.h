#pragma once
// Counting rows that refer to a record, in a table that may not exist yet:
// the rules of master data look at documents, orders, invoices and material
// lists, which later parts of the schema bring. Before such a table exists
// nothing can refer to the record, so the count is 0.
#include <QString>
#include <QVariantList>

class Tdm;

namespace cs {

// "select count(*) from <table> where <condition>" with bound params, or 0
// when the table does not exist. The table name is checked against the schema.
int CountIfTable(Tdm& dm, const QString& table, const QString& condition, const QVariantList& params = {});

} // namespace cs
