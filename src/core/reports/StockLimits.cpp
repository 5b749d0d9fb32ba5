#include "core/reports/StockLimits.h"

#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_KCSX.h"
#include "core/frame/Errors.h"

namespace cs {

void SaveStockLimit(Tdm& dm, int itemId, int warehouseId, double lower, double upper)
{
    if (warehouseId <= 0)
        throw Error(QStringLiteral("错误:请选择好仓库"));
    TransactionGuard guard(dm);
    TJC_KCSX row(dm);
    if (const int id = TJC_KCSX::FindRow(dm, itemId, warehouseId); id > 0)
        row.LoadById(id);
    row.setWPID(itemId);
    row.setCKID(warehouseId);
    row.setXX1(lower);
    row.setXX2(upper);
    row.Save();
    guard.commit();
}

} // namespace cs
