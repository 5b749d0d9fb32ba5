#pragma once
// The rows of one read, for the query functions the screens call.
#include "core/db/DataSet.h"
#include "core/db/Tdm.h"
#include "core/frame/TWEXTOOL.h"

namespace cs {

inline DataSet QueryRows(Tdm& dm, const QString& sql, const QVariantList& params = {})
{
    DataSet rows;
    dm.tool().OpenSql(rows, sql, params);
    return rows;
}

} // namespace cs
