#pragma once
// The rows of one read, for the query functions the screens call.
#include "core/db/DataSet.h"
#include "core/db/Tdm.h"

namespace cs {

// Reads every row of `sql` into `rows` (emptied first); the number read.
int LoadRows(Tdm& dm, DataSet& rows, const QString& sql, const QVariantList& params = {});

inline DataSet QueryRows(Tdm& dm, const QString& sql, const QVariantList& params = {})
{
    DataSet rows;
    LoadRows(dm, rows, sql, params);
    return rows;
}

} // namespace cs
