#pragma once
// The sales order reports: the order line search ("销售订单查找"), the
// summaries per customer and per item, and the undelivered lines. The three
// last refresh the lines' actual quantities (sub_sjfs) before they read them.
#include "core/db/DataSet.h"

#include <QString>

namespace cs {

// The three figures above a summary's grid: ordered, actually delivered and
// their difference, over the item rows (lx = 0) shown, summed exactly.
struct OrderFigures {
    double ordered = 0, actual = 0, shortfall = 0;
};
OrderFigures SumOrderFigures(const DataSet& rows);

// A figure in plain decimal form: 12.5, 7, -0.25.
QString PlainNumber(double value);

} // namespace cs
