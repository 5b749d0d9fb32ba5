#pragma once
// One field of every row of a result, as text: what a test compares a list with.
#include "core/db/DataSet.h"

#include <QStringList>

namespace cs::test {

inline QStringList ColumnOf(const DataSet& rows, const QString& field)
{
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out << rows.value(r, field).toString();
    return out;
}

} // namespace cs::test
