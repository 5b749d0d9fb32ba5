#pragma once
// Views over stock that reports read.
class Tdm;

namespace cs {

// VIEW_QJ: every item (not category) with its safety stock wp_aqkc, its stock
// kcsl over all warehouses and qlsl = kcsl − wp_aqkc, negative while short.
void CreateShortageView(Tdm& dm);

} // namespace cs
