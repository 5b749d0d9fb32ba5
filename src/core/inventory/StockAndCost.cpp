/*
 * Converts amounts to whole units (1/10000 for quantities and prices, 1/10^8 for values) and back,
 * and divides sums into prices with rounding. Stock and moving average cost are read from the sums
 * that ReadTotals and ReadSumsBefore return. CurrentCost chooses between the set cost and the
 * moving average by the item's cost method.
 */
#include "core/inventory/StockAndCost.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/inventory/LineSums.h"

#include <cmath>

namespace cs {

const QString kSetCostMethod = QStringLiteral("设定成本");

// llround rounds half away from zero, so 1.5 becomes 15000 units and -1.5 becomes -15000.
Units ToUnits(double amount) { return std::llround(amount * 10000.0); }

double FromUnits(Units units)
{
    // Whole units divided once: the nearest double to the decimal value.
    return double(units) / 10000.0;
}

Units PriceUnits(ValueUnits value, Units quantity)
{
    // value is in 1/10^8, quantity in 1/10^4: the quotient is in 1/10^4.
    const bool negative = (value < 0) != (quantity < 0);
    const ValueUnits v = value < 0 ? -value : value;
    const ValueUnits q = quantity < 0 ? -ValueUnits(quantity) : ValueUnits(quantity);
    // The division works on magnitudes and the sign is applied afterwards, so halves round away
    // from zero either way: v=3, q=2 gives (6+2)/4 = 2, and negated that is -2. For value 1.5
    // (150000000) and quantity 2 (20000), 300020000/40000 = 7500, which is 0.75. The quantity must
    // be nonzero.
    const ValueUnits rounded = (2 * v + q) / (2 * q);
    return Units(negative ? -rounded : rounded);
}

StockSums LineShare(int direction, double quantity, double costPrice)
{
    const Units q = ToUnits(quantity);
    // Quantity units times price units give value units, and direction sets the sign. Direction
    // -1, quantity 2 and cost 1.5 give {-20000, -300000000}.
    return {q * direction, ValueUnits(q) * ToUnits(costPrice) * direction};
}

bool UsesSetCost(const QString& costMethod) { return costMethod.trimmed() == kSetCostMethod; }

double CurrentCost(TJC_WPINFO& item, int warehouseId, const QDate& date)
{
    if (UsesSetCost(item.wp_cbhx()))
        return CostPriceAt(item.dm(), item.ID(), date);
    return MovingAverageCost(item.dm(), warehouseId, item.ID());
}

double StockQuantity(Tdm& dm, int warehouseId, int itemId) { return FromUnits(ReadTotals(dm, warehouseId, itemId).quantity); }

double MovingAverageCost(Tdm& dm, int warehouseId, int itemId, std::optional<double> sequence)
{
    const PointSums at = ReadSumsBefore(dm, warehouseId, itemId, sequence);
    // Only positive stock is divided. Zero or negative stock falls back to the last line's cost.
    if (at.sums.quantity > 0)
        return FromUnits(PriceUnits(at.sums.value, at.sums.quantity));
    return at.lastCost;
}

double CostPriceAt(Tdm& dm, int itemId, const QDate& date)
{
    const QVariant cost = Scalar(dm,
                                 QStringLiteral("select CBJ from cb_cbinfo where DJRQ <= ? and ZT = 1 and WPID = ?"
                                                " order by DJRQ desc, AUTOID desc limit 1"),
                                 {date, itemId});
    return cost.isValid() ? cost.toDouble() : 0.0;
}

} // namespace cs
