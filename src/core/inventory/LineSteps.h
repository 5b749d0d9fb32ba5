#pragma once
// What the posting engine does when a document line is saved or deleted:
// the checks and the cost price before the write, and the stock, return,
// order and recost steps after it. Tdbjlsub runs them from its hook points,
// so every writer of lines gets them.
#include "trade/OrderEvents.h"

class Tdbjlsub;

namespace cs {

// The line as the order side sees it.
OrderLineLink OrderLinkOf(const Tdbjlsub& line);

// Order approval, warehouse of a posted document, zero price, item, order item.
void CheckLineBeforeWrite(Tdbjlsub& line);
// The cost price by the item's cost method and the document type, at the
// line's new sequence number.
void SettleLineCost(Tdbjlsub& line);
// Negative stock, returned quantity of a delivery line, order fulfilment,
// later lines recosted.
void RunLineAfterWrite(Tdbjlsub& line);
// The same after a delete (the header's warehouse for the stock check).
void RunLineAfterDelete(Tdbjlsub& line);

} // namespace cs
