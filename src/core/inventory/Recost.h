#pragma once
// Recosting the later lines of an item after one of its lines changed.
//
// Every line of the item after `sequence` in the posting sequence (every
// warehouse, posted or not) whose document is a sales delivery or return, an
// other issue, a loss or an overflow report (FollowsAverageCost) takes the
// moving average cost at its own place; lines of other types keep theirs.
// Because a line's new cost enters the averages of the lines after it, the
// change ripples to the end.
//
// Done in one ordered pass with running sums per warehouse and for all
// warehouses, starting from the totals before the first later line; only
// lines whose cost changed are written, in batches. Lines with equal numbers
// do not precede each other: each takes the sums before their number.
class Tdm;

namespace cs {

// Returns the number of lines whose cost changed.
int RecostLaterLines(Tdm& dm, int itemId, double sequence);

// Document types whose lines follow the moving average when recosted.
bool FollowsAverageCost(int documentType);

} // namespace cs
