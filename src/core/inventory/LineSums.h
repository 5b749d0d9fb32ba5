#pragma once
// The sums behind stock and cost, read from the database in whole units:
// the maintained totals of kc_wpck, and the posted lines of an item at or
// after a point of the posting sequence.
#include "core/inventory/StockAndCost.h"

#include <QMap>

class Tdm;

namespace cs {

// Sums over every posted line of the item (warehouse above 0: of that
// warehouse only).
StockSums ReadTotals(Tdm& dm, int warehouseId, int itemId);

// The same per warehouse (key sub_ckid, 0 for lines without one).
QMap<int, StockSums> ReadTotalsByWarehouse(Tdm& dm, int itemId);

// What the moving average before a point reads: the sums over posted lines
// before `sequence` (all of them without one) and the cost of the last
// posted line before it (0 when there is none): the one with the highest
// sub_blxh. (Numbers are unique per date and direction, given out under the
// writer lock; which of two equal numbers wins is not defined, and ordering
// by a second key would cost a server a sort over the item's lines.)
struct PointSums {
    StockSums sums;
    double lastCost = 0;
};
PointSums ReadSumsBefore(Tdm& dm, int warehouseId, int itemId, std::optional<double> sequence);

// The cost of the last posted line at or before `sequence` (0 without one).
double LastPostedCost(Tdm& dm, int warehouseId, int itemId, double sequence);

// A whole number read as text (exact beyond 64 bits on PostgreSQL).
ValueUnits ParseUnits(const QVariant& v);

} // namespace cs
