#include "frame/DataRepair.h"

#include "db/SchemaCatalog.h"
#include "db/Sql.h"
#include "db/Tdm.h"
#include "db/TransactionGuard.h"

namespace cs {

void RepairCustomerPrices(Tdm& dm)
{
    // The price table arrives with customer prices; before that there is nothing to repair.
    if (CatalogTable(dm, QStringLiteral("jc_khwpzl")).isEmpty())
        return;
    TransactionGuard guard(dm);
    Exec(dm, QStringLiteral("update jc_khwpzl set wpdj = round(zqdj * (1 + zkl * 0.01), 1),"
                            " wpbhsdj = round(zqdj * (1 + zkl * 0.01), 1)"));
    guard.commit();
}

} // namespace cs
