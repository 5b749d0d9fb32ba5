#pragma once
// The posting sequence: the order in which stock and cost follow the lines.
// A line's number sub_blxh is 15 digits: its date as YYYYMMDD, 1 for a line
// into stock or 2 for one out of stock, and a six-digit counter per date and
// direction (the first inbound line of 5 March 2021 is 202103051000001).
// Ordering by it puts dates in order and, within a date, every inbound line
// before every outbound one, each group in the order its lines were saved.
#include <QDate>

class Tdm;
class Tdbjlsub;

namespace cs {

// The number a line of this date and direction (1 or -1) saved now receives:
// one above the highest number of that date and direction among the lines of
// every document, posted or not, or the first of the date.
double NextSequenceNumber(Tdm& dm, const QDate& date, int direction);

// Gives the line the next number of its sub_djrq and sub_fg, so a line saved
// again moves behind the lines saved since. A line whose direction is
// neither 1 nor -1 keeps its number.
void AssignSequence(Tdbjlsub& line);

} // namespace cs
