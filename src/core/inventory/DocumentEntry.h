#pragma once
// What the stock document screens read while a clerk enters a document:
// the documents of a type for paging, the rows of a stored document with
// their item texts, items matching typed text, price proposals, open order
// lines and returnable delivery lines. Reads only; saving is DraftCommands.h.
#include "core/db/DataSet.h"
#include "core/inventory/DocumentDraft.h"

#include <QDate>
#include <QVector>

class Tdm;
class Tkh_yhyinfo;

namespace cs {

// IDs of every document of the type, ascending (the screens' paging list).
QVector<int> DocumentIdsOfType(Tdm& dm, int type);
// True when document `id` exists and is of `type`.
bool DocumentExists(Tdm& dm, int id, int type);

// The grid rows of a stored document: its lines with the item texts.
QVector<DraftRow> DraftRowsOf(Tdm& dm, const StoredDocument& doc);

// A delivery's discount panel, as posting leaves it: the two discount
// factors (xszkl, yczkl), the total (jsje) and the total after discount
// (zhje); zeros for a document not stored.
struct DeliveryTotals {
    double salesRate = 0, total = 0, prepaidRate = 0, afterDiscount = 0;
};
DeliveryTotals DeliveryTotalsOf(Tdm& dm, int documentId);

// The party fields a document screen shows beside the header.
struct PartyInfo {
    int id = 0;
    QString number, name, contact, address, mobile, phone, fax;
    bool taxIncluded = false; // dw_hsf: prices are shown as "含税价"
    QString printFormat;      // dw_dygs
};
PartyInfo PartyInfoOf(Tdm& dm, int partyId);

// The header's lists: warehouses (id, ck_mc) the operator may use, plus
// those already on the lines of document `documentId`; money accounts
// (id, zk_mc); currencies (BBFH, BBMC); operators as handlers (kh_no, kh_xm).
DataSet DocumentWarehouses(Tdm& dm, const Tkh_yhyinfo* op, int documentId);
DataSet MoneyAccounts(Tdm& dm);
DataSet Currencies(Tdm& dm);
DataSet Handlers(Tdm& dm);

// Items whose number, name, model, specification or mnemonic contains
// `text`, that are no category, not stopped and held for the party
// (region wp_qy = party name): fields id, wp_no, wp_mc, wp_xh, wp_gg,
// wp_jldw, wp_bz; at most `limit` rows, by number. `anyRegion` drops the
// region condition (purchase returns take any item).
DataSet QuickPickItems(Tdm& dm, const QString& text, const QString& region, bool anyRegion = false, int limit = 50);
// What a clerk's typing finds on a document: the party's items, and when
// none of them matches, every item (a known number or mnemonic is always
// found, whichever party the item is held for).
DataSet QuickPickItemsPartyFirst(Tdm& dm, const QString& text, const QString& region, int limit = 50);

// The company's rounding masks of sales prices and amounts (options 25, 26).
LineMasks CompanyMasks(Tdm& dm);

// A row filled from item `itemId`: id, number, name, model, specification,
// unit, category, and the item's remark (wp_bz) as the line remark when
// `withRemark`. Prices are left as they are.
void FillRowFromItem(Tdm& dm, DraftRow& row, int itemId, bool withRemark);

// Price proposal of a purchase line from the supplier's price record valid
// at `date`, typed into the line (TypeCells): its quantity, the record's tax
// rate, discount factor (1 when the record has none) and price; the price
// excluding tax, the amount and the base price follow. With
// `itemPurchasePrice` the base price shown is the item's purchase price.
void ProposePurchasePrice(Tdm& dm, DraftRow& row, int partyId, const QDate& date, bool itemPurchasePrice);
// Price proposal of a sales delivery line from the customer's price record
// valid at `date` (zeros without one): base price (the item's own price
// when `itemPrice`), float, tax rate 0, price = P(base × (1 + float/100)),
// price excluding tax = price, amount = A(quantity × price).
void ProposeSalesPrice(Tdm& dm, DraftRow& row, int partyId, const QDate& date, const LineMasks& masks, bool itemPrice);

// Open lines of approved, uncompleted orders of `orderType` (1 sales,
// 2 purchase) for the party (0: every party), from VIEW_xsdd, with the
// column sub_xz (0) for ticking and sub_wsl, the outstanding quantity.
DataSet OpenOrderLines(Tdm& dm, int orderType, int partyId);
// Parties with open lines of approved, uncompleted orders of the type:
// id, dw_no, dw_mc.
DataSet PartiesWithOpenOrders(Tdm& dm, int orderType);
// A purchase receipt row from a picked purchase order line (a row of
// OpenOrderLines), its links and the outstanding quantity, the order's tax
// rate and price typed into it as a clerk types them.
DraftRow PurchaseRowFromOrderLine(const DataSet& lines, int r);
// A delivery row from a picked sales order line: the order links, and the
// outstanding quantity and the customer's price record at `date` (tax rate,
// float, base price, price) typed into it through the company's masks.
DraftRow DeliveryRowFromOrderLine(Tdm& dm, const DataSet& lines, int r, int partyId, const QDate& date);

// Lines of the party's approved deliveries not yet returned in full, newest
// approval first, whose item name or model contains `text` (all for an
// empty text): the line's fields, the delivery's number (sub_djbh), item
// texts, sub_chk (0) for ticking and sub_ksl, the quantity still returnable.
DataSet ReturnableDeliveryLines(Tdm& dm, int partyId, const QString& text = {});
// A return row from a delivery line of ReturnableDeliveryLines: the
// returnable quantity and the delivery's prices typed into it.
DraftRow ReturnRowFromDeliveryLine(const DataSet& lines, int r);
// Links a return row to the customer's newest returnable delivery line of
// its item, copying prices and remark; false when there is none.
bool LinkReturnToLatestDelivery(Tdm& dm, DraftRow& row, int partyId);
// Links a return row to the customer's earliest open sales order line of its
// item (FindOpenOrderLine); false when there is none.
bool LinkReturnToOpenOrder(Tdm& dm, DraftRow& row, int partyId);

} // namespace cs
