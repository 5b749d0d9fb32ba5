/*
 * Saves or deletes one JC_QTLX value through the TJC_QTLX entity, each call in its own transaction
 * committed only after Save or Delete returns.
 */
#include "core/inventory/ValueListCommands.h"

#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_QTLX.h"

namespace cs {

int SaveValueListEntry(Tdm& dm, const ValueListEntry& entry)
{
    TransactionGuard guard(dm);
    TJC_QTLX row(dm);
    // Without a positive id, a new row is saved.
    if (entry.id > 0)
        row.LoadById(entry.id);
    row.setZDLX(entry.list);
    row.setSVALUE(entry.value.trimmed());
    row.Save();
    guard.commit();
    return row.ID();
}

void DeleteValueListEntry(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    TJC_QTLX row(dm);
    row.LoadById(id);
    row.Delete();
    guard.commit();
}

} // namespace cs
