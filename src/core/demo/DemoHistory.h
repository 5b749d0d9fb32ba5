#pragma once
// Three months of business in the demo company, entered through the same
// document, order and price commands the screens call, in date order, so
// stock, cost, the receivable/payable ledger, the journals, the price records
// and the order quantities are what posting made of them.
//
// Over the 90 days before `today`: an opening purchase receipt from every
// supplier, about thirty sales deliveries that never take more than is in
// stock, a gift receipt, a purchase return, a sales return against a delivery
// line, a purchase order received in full, restocking of what sold well, two
// approved sales orders (one partly delivered), two manual customer prices
// and, dated today, a delivery and a purchase receipt saved but not posted.
// Some documents are settled at once, some in part, most not, so parties
// have balances. The choices come from a generator with a fixed seed: the
// same `today` gives the same rows.
#include <QDate>

class Tdm;

namespace cs {

struct DemoHistorySummary {
    int purchaseReceipts = 0, purchaseReturns = 0, otherReceipts = 0; // posted
    int deliveries = 0, salesReturns = 0;                             // posted
    int drafts = 0;                                                   // saved, not posted
    int salesOrders = 0, purchaseOrders = 0;                          // approved
    int manualPrices = 0;
};

// Needs the master data of CreateDemoCompany: items with a supplier and a
// warehouse, customers, suppliers, the operators 00 and 01 and the in/out
// type of gift receipts. Runs inside the caller's transaction.
DemoHistorySummary CreateDemoHistory(Tdm& dm, const QDate& today);

} // namespace cs
