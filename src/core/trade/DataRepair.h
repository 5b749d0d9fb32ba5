#pragma once
// "数据修复": every customer price is computed again from its base price and
// mark-up percentage, rounded to one decimal; the price excluding tax follows
// from it and the record's tax rate. Supplier records, whose rate is a
// discount factor, are left as they are.
class Tdm;

namespace cs {

void RepairCustomerPrices(Tdm& dm);

} // namespace cs
