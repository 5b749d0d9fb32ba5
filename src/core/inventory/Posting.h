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
#include "core/money/LedgerWriters.h"

#include <QDate>

class Tdbjl;
class Tdbjlsub;

namespace cs {

void PostDocument(Tdbjl& doc);
void UnpostDocument(Tdbjl& doc);
// The document's journal, stock-reservation and receivable/payable rows that
// posting wrote; unposting and deleting a posted document remove them.
void RemovePostedRows(Tdbjl& doc);
// An invoiced delivery, receipt or return is neither unposted nor deleted:
// its invoice lines bill its lines ("已经有开票单据发生了，故不能反审").
void RefuseInvoicedDocument(Tdbjl& doc);

// `postedOn` is the server date of the command.
void PostLine(Tdbjlsub& line, const QDate& postedOn);
void UnpostLine(Tdbjlsub& line);

// The steps of posting, for save-and-post, which writes each line once,
// already posted, instead of saving it and then posting it:
// the header marked posted (not yet written; "此单据已经审核，不能再次进行"
// when it is already) ...
void MarkPosted(Tdbjl& doc, const QDate& postedOn);
// ... each line marked posted before its save ("数量不能为零") ...
void PrepareLinePosting(Tdbjlsub& line, const QDate& postedOn);
// ... and after it its price record, invoice link and order quantities ...
void RecordLinePosting(Tdbjlsub& line);
// ... then the header's totals written, and its ledger and journal rows.
void WritePostedTotals(Tdbjl& doc);
void WritePostedLedger(Tdbjl& doc, const QVector<JournalLine>& lines);
JournalLine JournalLineOf(const Tdbjlsub& line);

} // namespace cs
