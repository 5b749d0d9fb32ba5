#pragma once
// The actual quantity (sub_sjfs) the order reports read: for each order line
// of one direction, the quantity of posted deliveries (sales orders) or posted
// purchase receipts (purchase orders) made against it; returns are not
// subtracted. The order searches and summaries refresh it before they read.
#include "core/frame/DocType.h"

class Tdm;

namespace cs {

// Rewrites sub_sjfs on every line of the direction with one set-based
// statement in a transaction of its own (joined when the caller holds one),
// so a failure leaves the previous figures and a second run writes the same.
void RefreshActualQuantities(Tdm& dm, OrderKind kind);

} // namespace cs
