/*
 * Converts between the document screens' draft and the invoice commands' types. InvoiceHeaderOf
 * and InvoiceLinesOf read the draft's header and item rows into an InvoiceHeader and InvoiceLines,
 * which SaveInvoiceDraft hands to SaveInvoice. LoadInvoiceDraft goes the other way, rebuilding the
 * draft from LoadInvoice. TakeSourceLines fills rows from the dataset the "选单" dialog shows, and
 * the two queries page through and check invoices by the kp column lx ("X" sales, "C" purchase).
 */
#include "core/trade/InvoiceDraft.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/StoredNumbers.h"
#include "core/frame/DocType.h"

#include <QSqlQuery>

namespace cs {

InvoiceHeader InvoiceHeaderOf(const DocumentDraft& draft)
{
    const DocumentHeader& d = draft.header;
    InvoiceHeader h;
    h.id = d.id;
    // The kind comes from the draft's document type, since InvoiceHeader has no type field, only
    // the sales flag.
    h.sales = IsSalesInvoiceType(draft.documentType());
    h.partyId = d.partyId;
    h.date = d.date;
    h.number = d.number;
    h.remark = d.remark;
    // The draft's total is passed along, but SaveInvoice recomputes KPJE from the lines anyway.
    h.amount = d.total;
    return h;
}

QVector<InvoiceLine> InvoiceLinesOf(const DocumentDraft& draft)
{
    QVector<InvoiceLine> out;
    for (const DraftRow& r : draft.rows()) {
        // Rows without an item, such as the grid's trailing empty row, never reach SaveInvoice.
        if (r.line.itemId <= 0)
            continue;
        InvoiceLine l;
        l.itemId = r.line.itemId;
        l.quantity = r.line.quantity;
        l.price = r.line.price;
        l.amount = r.line.amount;
        l.taxRate = r.line.taxRate;
        l.priceExTax = r.line.priceExTax;
        l.remark = r.line.remark;
        // The draft keeps the source in its order-link fields: linked line becomes fdhsubid, order
        // becomes fdhid, order number becomes fdh.
        l.sourceLineId = r.line.linkedLineId;
        l.sourceId = r.line.orderId;
        l.sourceNumber = r.line.orderNumber;
        out << l;
    }
    return out;
}

void LoadInvoiceDraft(Tdm& dm, DocumentDraft& draft, int id)
{
    // LoadInvoice raises for a missing invoice before draft.load runs, so the draft then keeps
    // what it held.
    const StoredInvoice stored = LoadInvoice(dm, id);
    StoredDocument doc;
    doc.header.id = stored.header.id;
    // The stored header has only the sales flag, so the type is the draft's own.
    doc.header.type = draft.documentType();
    doc.header.partyId = stored.header.partyId;
    doc.header.date = stored.header.date;
    doc.header.number = stored.header.number;
    doc.header.remark = stored.header.remark;
    doc.header.total = stored.header.amount;
    QVector<DraftRow> rows;
    for (const InvoiceLine& l : stored.lines) {
        DraftRow r;
        r.line.itemId = l.itemId;
        r.line.quantity = l.quantity;
        r.line.price = l.price;
        r.line.amount = l.amount;
        r.line.taxRate = l.taxRate;
        r.line.priceExTax = l.priceExTax;
        r.line.remark = l.remark;
        r.line.linkedLineId = l.sourceLineId;
        r.line.orderId = l.sourceId;
        r.line.orderNumber = l.sourceNumber;
        // Positions are numbered 0, 1, 2… in the stored order of the lines.
        r.line.position = rows.size();
        r.itemNo = l.itemNo;
        r.itemName = l.itemName;
        r.model = l.model;
        r.size = l.size;
        r.unit = l.unit;
        rows << r;
    }
    draft.load(doc, rows);
}

int SaveInvoiceDraft(Tdm& dm, const DocumentDraft& draft) { return SaveInvoice(dm, InvoiceHeaderOf(draft), InvoiceLinesOf(draft)); }

int TakeSourceLines(DocumentDraft& draft, const DataSet& source, const QVector<int>& chosenRows)
{
    int first = -1;
    for (int r : chosenRows) {
        DraftRow row;
        row.line.itemId = source.value(r, QStringLiteral("sub_wpid")).toInt();
        row.itemNo = source.value(r, QStringLiteral("wp_no")).toString();
        row.itemName = source.value(r, QStringLiteral("wp_mc")).toString();
        row.model = source.value(r, QStringLiteral("wp_xh")).toString();
        row.size = source.value(r, QStringLiteral("wp_gg")).toString();
        row.unit = source.value(r, QStringLiteral("wp_jldw")).toString();
        row.line.taxRate = source.value(r, QStringLiteral("sub_sl")).toDouble();
        row.line.priceExTax = source.value(r, QStringLiteral("sub_bhsdj")).toDouble();
        row.line.price = source.value(r, QStringLiteral("sub_wpdj")).toDouble();
        // kpsl is the query's sub_wpsl - coalesce(sub_kpsl, 0), the part not yet invoiced: a line
        // of 10 with 4 invoiced bills 6.
        row.line.quantity = source.value(r, QStringLiteral("kpsl")).toDouble();
        // Amount is price times quantity rounded to 4 places: 3.3333 × 6 gives 19.9998.
        row.line.amount = RoundToScale(row.line.price * row.line.quantity, 4);
        row.line.orderNumber = source.value(r, QStringLiteral("djbh")).toString();
        row.line.orderId = source.value(r, QStringLiteral("sub_id")).toInt();
        row.line.linkedLineId = source.value(r, QStringLiteral("autoid")).toInt();
        int at;
        // Only the last row is tested. With 2 rows where the last is blank and 3 chosen, the first
        // fills index 1, the next two are appended at 2 and 3, and 1 is returned.
        if (draft.rowCount() > 0 && draft.row(draft.rowCount() - 1).isBlank()) {
            at = draft.rowCount() - 1;
            draft.editRow(at) = row;
        } else {
            at = draft.appendRow(row);
        }
        // With no chosen rows the result stays -1.
        if (first < 0)
            first = at;
    }
    return first;
}

QVector<int> InvoiceIdsOfType(Tdm& dm, int type)
{
    QVector<int> ids;
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    // Ascending IDs give the screens' previous and next order.
    Exec(q, QStringLiteral("select ID from KP where lx = ? order by ID"),
         {IsSalesInvoiceType(type) ? QStringLiteral("X") : QStringLiteral("C")});
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

bool InvoiceExists(Tdm& dm, int id, int type)
{
    // The kind is part of the match, so an ID of the other kind of invoice reports false.
    return Scalar(dm, QStringLiteral("select count(*) from KP where ID = ? and lx = ?"),
                  {id, IsSalesInvoiceType(type) ? QStringLiteral("X") : QStringLiteral("C")})
               .toInt()
        > 0;
}

} // namespace cs
