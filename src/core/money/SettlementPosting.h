#pragma once
// Posting a receipt or payment (the sfd header and its sfdsub lines) inside
// the settlement commands' transaction: the document marked posted, one
// account-ledger row (zw_zkjl) per line, and the party's ledger and journal
// rows (LedgerWriters.h); unposting takes all of it back.
class Tsfd;

namespace cs {

// "此单已经审核!!!" when it is posted already.
void PostSettlementRows(Tsfd& doc);
// "已经取消此单审核" when it is not posted.
void UnpostSettlementRows(Tsfd& doc);

} // namespace cs
