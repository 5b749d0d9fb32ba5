#pragma once
// What the order screens need beside the order commands: the orders of a
// kind for paging, the grid rows of a stored order and the order lines of
// the rows being edited, the deliveries made from an order, and turning an
// approved order into an unposted delivery or receipt of its open lines.
// The order grid edits its rows as a DocumentDraft, so the line arithmetic
// of an order is the one the documents use.
#include "core/frame/DocType.h"
#include "core/inventory/DocumentDraft.h"
#include "core/trade/OrderCommands.h"
#include "core/trade/OrderSave.h"

#include <QVector>

class Tdm;

namespace cs {

// IDs of the orders of the kind, by ID.
QVector<int> OrderIdsOfKind(Tdm& dm, OrderKind kind);
bool OrderExists(Tdm& dm, int id, OrderKind kind);

// The draft's fields of an order header; the order's own fields (due date,
// approval, completion) stay in the OrderHeader.
DocumentHeader DraftHeaderOf(const OrderHeader& h);
// Grid rows of a stored order, with the item texts and what was delivered.
QVector<DraftRow> OrderDraftRows(Tdm& dm, const StoredOrder& order);
// The order lines of the rows that are not blank, in grid order. A row of a
// stored line starts from that line, so what the grid does not show (links
// to plans, material lists and sales order lines) is saved as it was.
QVector<OrderLine> OrderLinesOf(const DocumentDraft& draft, const StoredOrder& stored);
// The item texts of the same rows, for saving without item codes.
QVector<OrderRowItem> OrderRowItemsOf(const DocumentDraft& draft);

// The item chosen for an order row, with its proposed price: a sales row
// takes the customer's latest price record of the item (0 without one); a
// purchase row the price, tax rate and price excluding tax of the supplier's
// latest purchase order line of the item dated on or before `date`, and that
// line's quantity × price as its amount.
void FillOrderRow(Tdm& dm, DraftRow& row, OrderKind kind, int itemId, int partyId, const QDate& date);

// "获取最近销售订单记录": the lines of the customer's latest sales order (by
// date) as new rows (item, texts, quantity, price, amount); none without one.
QVector<DraftRow> LatestSalesOrderRows(Tdm& dm, int partyId);

// "相关销售单：": numbers and IDs of the documents holding lines of the order.
struct RelatedDocument {
    int id = 0;
    QString number;
};
QVector<RelatedDocument> DocumentsOfOrder(Tdm& dm, int orderId);

// "生成销售单" / "生成进货单": one transaction writing an unposted sales
// delivery (sales order) or purchase receipt (purchase order) dated today,
// one line per open line of the order for its outstanding quantity; a sales
// line is priced from the customer's price record of today (the order's price
// when the customer has none), a purchase line takes the order's price. The
// document and its lines are in the order's warehouse (the last one used for
// the kind when the order names none). An order not approved raises "错误:包括了没有审核
// 的订单，不能保存", one without open lines "错误:订单已经全部完成，没有可生成
// 的明细"; either writes nothing, not even a number. Returns the document's ID.
int GenerateDocumentFromOrder(Tdm& dm, int orderId);

// The document kind an order turns into.
constexpr DocType FulfillingType(OrderKind kind) { return kind == OrderKind::Sales ? DocType::SalesDelivery : DocType::PurchaseReceipt; }

} // namespace cs
