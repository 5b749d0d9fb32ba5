#pragma once
// What the posting engine does when a document line is saved or deleted:
// the checks and the cost price before the write, and the stock, return,
// order and recost steps after it. Every writer of lines writes them through
// SaveLine and DeleteLine, which run the steps in that order.
#include "core/inventory/DocumentStore.h"
#include "core/inventory/OrderEvents.h"

#include <vector>

class Tdm;
class Tdbjl;
class Tdbjlsub;

namespace cs {

// Writes the line: the checks before the write, the header's date, the next
// number of its date and direction in the posting sequence, the cost price
// and a posted line's price; then the row, then the steps after the write.
// `previousSequence` is the number the writer's line before this one took on
// the same date and direction in the same transaction (the line takes the
// next without asking); 0 reads it.
void SaveLine(Tdbjlsub& line, double previousSequence = 0);
// Deletes the line's row, then takes back what it moved (a line that was
// never loaded deletes nothing and moves nothing).
void DeleteLine(Tdbjlsub& line);
// Every line of the document, each through DeleteLine.
void DeleteLines(Tdbjl& doc);

// The line as the order side sees it.
OrderLineLink OrderLinkOf(const Tdbjlsub& line);

// A line being posted needs a quantity ("数量不能为零").
void RefuseZeroQuantity(const Tdbjlsub& line);
// Order approval, warehouse of a posted line, zero price, item, order item,
// an order line of the line's own side and party.
void CheckLineBeforeWrite(Tdbjlsub& line);
// The cost price by the item's cost method and the document type, at the
// line's new sequence number.
void SettleLineCost(Tdbjlsub& line);
// A line being posted may not go out at a price of 0 that its cost gave it
// (an other issue takes its price from its cost), unless zero prices are allowed.
void CheckPostedLinePrice(Tdbjlsub& line);

// Save-and-post writes each line once, already posted, and checks the lines
// of its header (marked posted) first, line by line in grid order, before
// any of them counts in stock: each line's quantity, the checks before the
// write (its warehouse among them), the negative-stock rule on the stock as
// it stands without the document (`items`, read by the store before any line
// is written) and the returned quantity of a delivery line. What depends on
// the lines written before (cost, a price its cost gives it, the stock it
// leaves, the order side) follows at each line's write.
void CheckLinesToPost(Tdm& dm, const std::vector<Tdbjlsub*>& lines, const ItemFactsById& items);
// Negative stock, returned quantity of a delivery line, order fulfilment,
// later lines recosted.
void RunLineAfterWrite(Tdbjlsub& line);
// The same after a delete.
void RunLineAfterDelete(Tdbjlsub& line);

} // namespace cs
