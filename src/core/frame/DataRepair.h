#pragma once
// "数据修复": every customer price is computed again from its base price and
// mark-up percentage, rounded to one decimal.
class Tdm;

namespace cs {

void RepairCustomerPrices(Tdm& dm);

} // namespace cs
