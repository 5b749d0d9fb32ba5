#pragma once
// What the posting engine does when a document line is saved or deleted:
// the checks and the cost price before the write, and the stock, return,
// order and recost steps after it. Tdbjlsub runs them from its hook points,
// so every writer of lines gets them.
#include "core/inventory/DocumentStore.h"
#include "core/trade/OrderEvents.h"

#include <vector>

class Tdm;
class Tdbjlsub;

namespace cs {

// The line as the order side sees it.
OrderLineLink OrderLinkOf(const Tdbjlsub& line);

// Order approval, warehouse of a posted line, zero price, item, order item.
void CheckLineBeforeWrite(Tdbjlsub& line);
// The cost price by the item's cost method and the document type, at the
// line's new sequence number.
void SettleLineCost(Tdbjlsub& line);
// A line being posted may not go out at a price of 0 that its cost gave it
// (an other issue takes its price from its cost), unless zero prices are allowed.
void CheckPostedLinePrice(Tdbjlsub& line);

// The checks a plain save makes of a document's lines, in grid order, before
// any of them counts in stock: those before the write, the negative-stock
// rule on the stock as it stands without the document (`items`, read by the
// store before any line is written), and the returned quantity of a delivery
// line. Save-and-post writes each line once, already posted; it runs these
// first, so it refuses whatever saving and then posting would.
void CheckLinesAsSaved(Tdm& dm, const std::vector<Tdbjlsub*>& lines, const ItemFactsById& items);
// Negative stock, returned quantity of a delivery line, order fulfilment,
// later lines recosted.
void RunLineAfterWrite(Tdbjlsub& line);
// The same after a delete.
void RunLineAfterDelete(Tdbjlsub& line);

} // namespace cs
