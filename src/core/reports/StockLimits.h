#pragma once
// "库存上下限设置": saving the lower and upper limit of an item in a warehouse.
class Tdm;

namespace cs {

// Writes the jc_kcsx row of (item, warehouse), creating it when there is
// none, in its own transaction. Refuses "请选择好仓库" without a warehouse and
// "下限不能大于上限!!!" when the lower limit is above the upper one.
void SaveStockLimit(Tdm& dm, int itemId, int warehouseId, double lower, double upper);

} // namespace cs
