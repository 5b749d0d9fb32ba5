#pragma once
// Money in the demo company: a bank account and a cash till with opening
// balances, receipts from the customers who owe the most, payments to the
// suppliers owed the most (one with a discount), and a cash deposit into the
// bank, all posted through the money commands; plus one receipt saved but
// not posted, so the pending list shows one. Runs after the history, inside
// the caller's transaction; the amounts follow from the balances, so the same
// history gives the same settlements.
#include <QDate>

class Tdm;

namespace cs {

struct DemoSettlementSummary {
    int accounts = 0, receipts = 0, payments = 0, transfers = 0; // posted
    int drafts = 0;                                              // saved, not posted
};

DemoSettlementSummary CreateDemoSettlements(Tdm& dm, const QDate& today);

} // namespace cs
