/*
 * Bridges stored orders to the document screens' draft and makes deliveries or receipts from
 * orders. OrderDraftRows and DraftHeaderOf turn a StoredOrder into draft content. OrderLinesOf
 * turns the edited draft back into OrderLines for SaveOrder, merging them with the stored lines.
 * FillOrderRow prices a newly chosen item, and LatestSalesOrderRows copies the customer's newest
 * sales order as new rows. GenerateDocumentFromOrder turns an approved order's open lines into a
 * saved delivery or receipt in one transaction.
 */
#include "core/trade/OrderDraft.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/Tbase.h"
#include "core/system/NewDocument.h"
#include "core/inventory/PriceLookups.h"
#include "core/inventory/DocumentEntry.h"
#include "core/inventory/DocumentStore.h"

#include <QHash>
#include <QSqlQuery>

namespace cs {

QVector<int> OrderIdsOfKind(Tdm& dm, OrderKind kind)
{
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q, QStringLiteral("select ID from XS_DD where djlx = ? order by ID"), {code(kind)});
    QVector<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

bool OrderExists(Tdm& dm, int id, OrderKind kind)
{
    // A non-positive ID is refused without a query. A found row gives a valid QVariant, and an ID
    // of the other kind gives none.
    return id > 0 && Scalar(dm, QStringLiteral("select ID from XS_DD where ID = ? and djlx = ?"), {id, code(kind)}).isValid();
}

// Only these fields reach the draft: due date, approver and the completion states stay out.
DocumentHeader DraftHeaderOf(const OrderHeader& h)
{
    DocumentHeader d;
    d.id = h.id;
    d.type = h.type;
    d.partyId = h.partyId;
    d.date = h.date;
    d.number = h.number;
    d.remark = h.remark;
    d.maker = h.maker;
    d.warehouseId = h.warehouseId;
    d.customerOrderNo = h.customerOrderNo;
    d.currency = h.currency;
    return d;
}

QVector<DraftRow> OrderDraftRows(Tdm& dm, const StoredOrder& order)
{
    QVector<DraftRow> rows;
    for (const OrderLine& l : order.lines) {
        DraftRow row;
        // Item texts come first, then the stored values overwrite the line. Orders store no
        // discount, so the price before discount is the price and the factor is 1.
        FillRowFromItem(dm, row, l.itemId, false);
        DocumentLine& d = row.line;
        d.autoid = l.autoid;
        d.quantity = l.quantity;
        d.price = d.priceBeforeDiscount = l.price;
        d.discountFactor = 1;
        d.amount = l.amount;
        d.taxRate = l.taxRate;
        d.priceExTax = l.priceExTax;
        d.remark = l.remark;
        d.batch = l.batch;
        d.customerPartNo = l.customerPartNo;
        d.position = rows.size();
        // The grid's fulfilled column shows what was delivered (SUB_FHSL).
        row.fulfilled = l.delivered;
        row.production = l.production;
        row.mrp = l.mrp;
        rows << row;
    }
    return rows;
}

QVector<OrderLine> OrderLinesOf(const DocumentDraft& draft, const StoredOrder& stored)
{
    // Rows with a key start from their stored line, so fields the grid does not edit (BOM, plan
    // row, sales order line, fulfilment) go back to SaveOrder unchanged. A key missing from the
    // stored lines yields a default OrderLine, as does a row with no key.
    QHash<int, OrderLine> storedLines;
    for (const OrderLine& l : stored.lines)
        storedLines.insert(l.autoid, l);
    QVector<OrderLine> out;
    for (const DraftRow& row : draft.rows()) {
        // Blank rows are skipped here and in OrderRowItemsOf alike, so the two vectors match one
        // for one.
        if (row.isBlank())
            continue;
        const DocumentLine& d = row.line;
        OrderLine l = d.autoid > 0 ? storedLines.value(d.autoid) : OrderLine{};
        l.autoid = d.autoid;
        l.itemId = d.itemId;
        l.quantity = d.quantity;
        l.price = d.price;
        l.amount = d.amount;
        l.taxRate = d.taxRate;
        l.priceExTax = d.priceExTax;
        l.remark = d.remark;
        l.batch = d.batch;
        l.customerPartNo = d.customerPartNo;
        l.production = row.production;
        l.mrp = row.mrp;
        out << l;
    }
    return out;
}

QVector<OrderRowItem> OrderRowItemsOf(const DocumentDraft& draft)
{
    QVector<OrderRowItem> out;
    for (const DraftRow& row : draft.rows())
        if (!row.isBlank())
            out << OrderRowItem{row.itemName, row.model, row.unit};
    return out;
}

void FillOrderRow(Tdm& dm, DraftRow& row, OrderKind kind, int itemId, int partyId, const QDate& date)
{
    FillRowFromItem(dm, row, itemId, false);
    DocumentLine& l = row.line;
    l.discountFactor = 1;
    if (kind == OrderKind::Sales) {
        // A sales row is priced from the customer's last price, and nothing else on it is changed.
        l.price = l.priceBeforeDiscount = cs::LastCustomerPrice(dm, partyId, itemId);
        return;
    }
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    // Takes the supplier's latest purchase order line for the item dated up to and including
    // `date`: sub_djrq < date + 1 day keeps date itself. AUTOID descending breaks ties between
    // lines of one day.
    Exec(q,
         QStringLiteral("select SUB_WPDJ, sub_wpsl, sub_wpbhsdj, SUB_DDSL from XS_DDSUB"
                        " where SUB_WPID = ? and sub_dwid = ? and sub_djrq < ?"
                        " and sub_fid in (select id from xs_dd where djlx = ?)"
                        " order by sub_djrq desc, AUTOID desc"),
         {itemId, partyId, date.addDays(1).toString(Qt::ISODate), code(OrderKind::Purchase)});
    // With no earlier purchase line, the row keeps what FillRowFromItem gave it.
    if (!q.next())
        return;
    l.price = l.priceBeforeDiscount = q.value(0).toDouble();
    l.taxRate = q.value(1).toDouble();
    l.priceExTax = q.value(2).toDouble();
    l.amount = q.value(3).toDouble() * l.price;
}

QVector<DraftRow> LatestSalesOrderRows(Tdm& dm, int partyId)
{
    // The customer's newest sales order by date, then by highest ID on the same date.
    const QVariant id = Scalar(dm, QStringLiteral("select ID from XS_DD where DWID = ? and djlx = ? order by DJRQ desc, ID desc limit 1"),
                               {partyId, code(OrderKind::Sales)});
    // A customer without sales orders gets no rows.
    if (!id.isValid())
        return {};
    QVector<DraftRow> rows = OrderDraftRows(dm, LoadOrder(dm, id.toInt()));
    for (DraftRow& row : rows) {
        // New lines of the order being entered: no key, nothing delivered, no links.
        const DocumentLine l = row.line;
        row.line = {};
        row.line.itemId = l.itemId;
        row.line.quantity = l.quantity;
        row.line.price = row.line.priceBeforeDiscount = l.price;
        row.line.discountFactor = 1;
        row.line.amount = l.amount;
        row.fulfilled = 0;
        row.production = 0;
        row.mrp = false;
    }
    return rows;
}

QVector<RelatedDocument> DocumentsOfOrder(Tdm& dm, int orderId)
{
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    // The subquery lists each document once, however many of its lines point at the order.
    Exec(q, QStringLiteral("select ID, djbh from dbjl where ID in (select sub_id from dbjlsub where sub_ddid = ?) order by ID"), {orderId});
    QVector<RelatedDocument> out;
    while (q.next())
        out << RelatedDocument{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

int GenerateDocumentFromOrder(Tdm& dm, int orderId)
{
    // The load, the checks and SaveDocument share one transaction, so a refusal at any step saves
    // nothing.
    TransactionGuard guard(dm);
    const StoredOrder order = LoadOrder(dm, orderId);
    const OrderHeader& o = order.header;
    if (!o.approved)
        Tbase::RaiseError(QStringLiteral("包括了没有审核的订单，不能保存"));
    const bool sales = o.type == code(OrderKind::Sales);

    // PrepareNewDocument supplies the date, number, maker and defaults such as ckid and skqk.
    const NewDocumentHeader fresh = PrepareNewDocument(dm, sales ? DocumentKind::SalesDelivery : DocumentKind::PurchaseReceipt);
    DocumentHeader h;
    h.type = code(FulfillingType(sales ? OrderKind::Sales : OrderKind::Purchase));
    h.partyId = o.partyId;
    h.date = fresh.date;
    h.number = fresh.number;
    h.maker = fresh.maker;
    // The document goes where the order said, and its lines with it: they
    // carry the header's warehouse and follow it when the clerk changes it.
    h.warehouseId = o.warehouseId > 0 ? o.warehouseId : fresh.defaults.value(QStringLiteral("ckid")).toInt();
    if (sales) {
        h.currency = QStringLiteral("RMB");
        h.customerOrderNo = o.customerOrderNo;
        h.paymentNote = fresh.defaults.value(QStringLiteral("skqk")).toString();
    }

    // OpenOrderLines covers all of the party's orders of this type, so the loop keeps only this
    // order's lines by SUB_FID.
    const DataSet open = OpenOrderLines(dm, o.type, o.partyId);
    QVector<DocumentLine> lines;
    for (int r = 0; r < open.recordCount(); ++r) {
        if (open.value(r, QStringLiteral("SUB_FID")).toInt() != orderId)
            continue;
        DraftRow row = sales ? DeliveryRowFromOrderLine(dm, open, r, o.partyId, h.date) : PurchaseRowFromOrderLine(open, r);
        if (sales && row.line.price == 0) {
            // No price record of the customer: the order's own price, rather
            // than a zero price the line rules refuse unless zero prices are
            // allowed, typed as the clerk would type it.
            const double price = open.value(r, QStringLiteral("SUB_WPDJ")).toDouble();
            TypeCells(h.type, CompanyMasks(dm), row.line,
                      {.taxRate = open.value(r, QStringLiteral("sub_wpsl")).toDouble(), .basePrice = price, .price = price});
        }
        // Row number, position and sub-position all count 0, 1, 2… in the order the lines were
        // taken.
        row.line.rowNumber = int(lines.size());
        row.line.position = row.line.subPosition = lines.size();
        lines << row.line;
    }
    // When every line is complete, the order is refused rather than saving an empty document.
    if (lines.isEmpty())
        Tbase::RaiseError(QStringLiteral("订单已经全部完成，没有可生成的明细"));
    // The new document's ID is returned once the transaction commits.
    const int id = SaveDocument(dm, h, lines);
    guard.commit();
    return id;
}

} // namespace cs
