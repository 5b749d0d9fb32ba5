#pragma once
// Look-ups of open order lines and the projected stock they make. Each
// returns 0 when nothing matches and raises no error of its own.
class Tdm;

namespace cs {

// The order line look-ups give the line's AUTOID (0 when none); callers load
// the TXS_DDSUB they need. Open: ordered − delivered + returned above 0.
// Earliest open line, by due date, of an open sales order of the party and item.
int FindOpenOrderLine(Tdm& dm, int partyId, int itemId);
// Earliest open line, by the line's due date, of the item on approved, open sales orders.
int FirstOpenSalesOrderLine(Tdm& dm, int itemId);
// Projected stock: on hand − open sales orders + open purchase orders
// − order BOM requirements + their shortages + production on open sales
// orders − quantities already ordered by the requirement run + production
// issues (DocType::ProductionIssue) − other receipts of in/out type 1.
double VirtualStockQuantity(Tdm& dm, int itemId);

} // namespace cs
