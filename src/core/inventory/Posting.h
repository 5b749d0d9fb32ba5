#pragma once
// Posting and unposting a stock document: the header's Post and Unpost and
// the line's PostLine and UnpostLine. They run inside the caller's
// transaction (each also holds a guard that joins it); any failure leaves the
// caller to roll everything back.
//
// Post marks the document posted, totals it, writes its receivable/payable
// row and statement journal rows, and posts each line: the line is saved
// again as posted (a new place at the end of its date in the posting
// sequence, its cost, the negative-stock rule, later lines recosted) and
// writes its party price record and order quantities. Unpost takes all of
// that back.
#include <QDate>

class Tdbjl;
class Tdbjlsub;

namespace cs {

void PostDocument(Tdbjl& doc);
void UnpostDocument(Tdbjl& doc);

// `postedOn` is the server date of the command.
void PostLine(Tdbjlsub& line, const QDate& postedOn);
void UnpostLine(Tdbjlsub& line);

} // namespace cs
