#pragma once
// Look-ups shared by several areas: party balances, open order lines, last
// warehouses and prices, projected stock. Each returns 0 when nothing matches
// and raises no error of its own. They read tables that the parties, orders,
// ledger, price and production areas create.
#include <QString>

class Tdm;

// Current balance of a party: receivable for a customer (kind "K"), payable otherwise.
double PartyBalance(Tdm& dm, int partyId);
// Balance of a party before the ledger row of a document, opening rows included.
double PartyBalanceBefore(Tdm& dm, int partyId, int documentId);
// The order line look-ups give the line's AUTOID (0 when none); callers load
// the TXS_DDSUB they need. Open: ordered − delivered + returned above 0.
// Earliest open line, by due date, of an open sales order of the party and item.
int FindOpenOrderLine(Tdm& dm, int partyId, int itemId);
// Earliest open line, by the line's due date, of the item on approved, open sales orders.
int FirstOpenSalesOrderLine(Tdm& dm, int itemId);
// Warehouse of the latest order (types 1, 2) or document of that type.
int LastWarehouseOfType(Tdm& dm, int documentType);
int WarehouseIdByName(Tdm& dm, const QString& name);
// Latest recorded price of the item for the party.
double LastCustomerPrice(Tdm& dm, int partyId, int itemId);
// Projected stock: on hand − open sales orders + open purchase orders
// − order BOM requirements + their shortages + production on open sales
// orders − quantities already ordered by the requirement run + production
// issues (DocType::ProductionIssue) − other receipts of in/out type 1.
double VirtualStockQuantity(Tdm& dm, int itemId);
