#pragma once
// Stock on hand and cost price, as functions of the posted document lines.
//
// Stock of an item is the signed sum sub_wpsl × sub_fg over its posted lines
// (in one warehouse, or in all when the warehouse given is 0 or less). The
// moving average cost before a point of the posting sequence is the value
// sum(sub_cbj × sub_wpsl × sub_fg) over the posted lines before that point
// divided by their quantity; with no stock there (or negative stock) it is
// the cost of the last posted line before the point, and 0 before the first.
//
// The sums are answered from the per-item-and-warehouse totals kc_wpck (kept
// by triggers on dbjlsub, so they are the sums over the lines at every
// moment) less the lines at or after the point, which for a line being posted
// today are few. All arithmetic is in whole units (1/10000 of a quantity or a
// price, 1/10^8 of a value), so results are exact on both backends; a cost
// comes back rounded half away from zero to 4 decimals, the scale sub_cbj
// stores.
#include <QDate>
#include <QString>
#include <optional>

class Tdm;
class TJC_WPINFO;

namespace cs {

// Quantities and prices in units of 1/10000, values in units of 1/10^8.
using Units = long long;
using ValueUnits = __int128;

Units ToUnits(double amount);
double FromUnits(Units units);
// value / quantity as a price in units, rounded half away from zero.
Units PriceUnits(ValueUnits value, Units quantity);

// The stock and value sums of an item over a set of posted lines.
struct StockSums {
    Units quantity = 0;
    ValueUnits value = 0;
    StockSums& operator+=(const StockSums& o)
    {
        quantity += o.quantity;
        value += o.value;
        return *this;
    }
    StockSums& operator-=(const StockSums& o)
    {
        quantity -= o.quantity;
        value -= o.value;
        return *this;
    }
};

// A posted line's share in the sums.
StockSums LineShare(int direction, double quantity, double costPrice);

double StockQuantity(Tdm& dm, int warehouseId, int itemId);

// Before `sequence` (a sub_blxh) when given, else over all posted lines.
double MovingAverageCost(Tdm& dm, int warehouseId, int itemId, std::optional<double> sequence = std::nullopt);

// The cbj of the approved set cost (zt 1) with the latest registration date
// on or before `date`, or 0.
double CostPriceAt(Tdm& dm, int itemId, const QDate& date);

// The item's cost method is "设定成本".
bool UsesSetCost(const QString& costMethod);
// The cost price the item is issued at now: its set cost valid at `date`
// for the cost method "设定成本", else the moving average over all its
// posted lines in the warehouse (all warehouses for 0 or less).
double CurrentCost(TJC_WPINFO& item, int warehouseId, const QDate& date);
extern const QString kSetCostMethod;

} // namespace cs
