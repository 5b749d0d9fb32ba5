#pragma once
// Opening stock ("初始库存数量"): one document of type 0 per warehouse with
// one line per item, stored posted at every entry (no Post, so no ledger or
// price rows). An entry rewrites the item's line of the warehouse or adds
// one, and gives the warehouse's document today's date and a new number.
#include "core/db/DataSet.h"

class Tdm;

namespace cs {

// The items of one level of the item tree (wp_sjbm = parentCode) with their
// opening line in the warehouse (every warehouse when warehouseId is 0, an
// item showing once per warehouse): autoid, wp_sjbm, wp_ccbm, wp_sfxj, id,
// wp_no, wp_mc, wp_xh, wp_gg, wp_jldw, sub_wpsl, sub_wpdj, sub_wpje, ckid.
DataSet OpeningStockLevel(Tdm& dm, int warehouseId, const QString& parentCode);

// Whether items sit under the item with tree code `code`.
bool HasSubItems(Tdm& dm, const QString& code);

struct OpeningStockEntry {
    int warehouseId = 0;
    int itemId = 0;
    double quantity = 0;
    double price = 0;
};

// Enters the opening quantity and price of an item in a warehouse, in one
// transaction; returns the line's autoid. Refused with a "错误:" text naming
// the field: no such warehouse, an item that is a category or does not
// exist, a quantity or price out of the column's range or below 0; the
// engine's rules apply to the line (negative stock, recosting later lines).
int EnterOpeningStock(Tdm& dm, const OpeningStockEntry& entry);

// Refuses a quantity, price or amount that numeric(18,4) cannot hold exactly
// or that is negative: "错误:<field>…".
void CheckStockNumber(double value, const QString& field);

} // namespace cs
