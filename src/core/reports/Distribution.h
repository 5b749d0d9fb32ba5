#pragma once
// A distribution table: the rows of a list regrouped into a cross table, one
// line per row key, one column per column key, each cell the total of a value
// field over the rows with that pair of keys.
#include "core/db/DataSet.h"

#include <QString>

namespace cs {

// Row key = rowCode + " " + rowName, column key = columnCode + " " + columnName
// (a null reads as ""). Keys compare without regard to case, as the database
// compares codes; the spelling first seen names the line or column.
//
// The result's first field, named "", lists the row keys; then one field per
// column key, named by the key. Lines and columns come in order of first
// appearance. Every cell holds the pair's total as a number, summed exactly
// at 4 decimals (blank and non-numeric values add nothing); a pair that never
// occurs holds 0. Unknown field names read as null.
DataSet BuildDistribution(const DataSet& rows, const QString& columnCodeField, const QString& valueField, const QString& rowNameField,
                          const QString& rowCodeField, const QString& columnNameField);

} // namespace cs
