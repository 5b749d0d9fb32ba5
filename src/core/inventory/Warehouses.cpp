/*
 * Writes the warehouse dialog's fields to a TJC_CKINFO row, or deletes one, each in its own
 * transaction committed after Save or Delete returns.
 */
#include "core/inventory/Warehouses.h"

#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_CKINFO.h"

namespace cs {

int SaveWarehouse(Tdm& dm, const WarehouseCard& card)
{
    TransactionGuard guard(dm);
    TJC_CKINFO warehouse(dm);
    // A positive id loads the stored row before the fields are set. Otherwise a new row is saved.
    if (card.id > 0)
        warehouse.LoadById(card.id);
    warehouse.setCK_NO(card.number.trimmed());
    warehouse.setCK_MC(card.name.trimmed());
    warehouse.setCK_BZ(card.remark);
    warehouse.setck_jsf(card.counted ? 1 : 0);
    warehouse.Save();
    guard.commit();
    return warehouse.ID();
}

void DeleteWarehouse(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    TJC_CKINFO warehouse(dm);
    warehouse.LoadById(id);
    warehouse.Delete();
    guard.commit();
}

} // namespace cs
