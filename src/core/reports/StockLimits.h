#pragma once
// "库存上下限设置": saving the lower and upper limit of an item in a warehouse.
#include <QPair>
#include <QVariant>

class Tdm;

namespace cs {

// Writes the jc_kcsx row of (item, warehouse), creating it when there is
// none, in its own transaction. Refuses "请选择好仓库" without a warehouse and
// "下限不能大于上限!!!" when the lower limit is above the upper one.
void SaveStockLimit(Tdm& dm, int itemId, int warehouseId, double lower, double upper);
// The stored lower and upper limit of the item in the warehouse (0: summed
// over all warehouses, as the screen lists them); null where none is kept.
QPair<QVariant, QVariant> StoredStockLimit(Tdm& dm, int itemId, int warehouseId);

} // namespace cs
