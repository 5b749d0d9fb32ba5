#pragma once
// Writing a party's price record (JC_KHWPZL), as the price screens, the price
// import and posting do.
class TJC_KHWPZL;

namespace cs {

// Saves the record; with option 21 on, its item is then
// marked as priced (WP_TYF = 1; the item's own save rules do not run).
void StorePriceRecord(TJC_KHWPZL& record);

} // namespace cs
