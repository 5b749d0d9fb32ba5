/*
 * Writes and removes the ledger and journal rows left by trade documents, receipts and payments,
 * and invoices. A source has its row in zw_zwjl (documents book), zw_zwjlf (invoices book) or
 * both, found by kind and id; document and payment rows are rewritten in place, while an invoice's
 * row is deleted and inserted anew. Journal rows go to cw_jcjl for the sales side and cw_jcjl1 for
 * the purchase side, and are cleared before being written again. zjje raises what a party owes the
 * company and jsje lowers it, matching the balances LedgerQueries sums. Every function runs inside
 * a TransactionGuard and commits after its last write.
 */
#include "core/money/LedgerWriters.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TCW_JCJL.h"
#include "core/entities/TCW_JCJL1.h"
#include "core/entities/TZW_ZWJL.h"
#include "core/entities/TZW_ZWJLF.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/base/NumberText.h"

namespace cs {
namespace {

QVector<int> autoids(Tdm& dm, const QString& sql, const QVariantList& params)
{
    // Runs on dm.adoc, forward-only, and collects the first column as ints. The callers' queries
    // order by autoid, so the oldest row comes first.
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q, sql, params);
    QVector<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

template <class Row> void deleteRows(Tdm& dm, const QVector<int>& ids)
{
    for (int id : ids) {
        Row row(dm, id);
        row.Delete();
    }
}

// Writes the one ledger row of a source into `row` (loaded or new) and removes
// any further row a source should not have.
template <class Row>
void saveSourceRow(Tdm& dm, const QVector<int>& found, const QDate& date, int party, double zjje, double jsje, const QString& remark,
                   const QString& number, int kind, int id)
{
    Row row(dm);
    // With no row found, the entity stays new and Save inserts it. Otherwise the oldest found row
    // is updated, keeping its autoid, and every later one is deleted, so the source ends with one
    // row.
    if (!found.isEmpty())
        row.LoadById(found.first());
    row.setDJRQ(date);
    row.setDWID(party);
    row.setZJJE(zjje);
    row.setJSJE(jsje);
    row.setZY(remark);
    row.setDJBH(number);
    row.setDJLX(kind);
    row.setDJID(id);
    row.Save();
    deleteRows<Row>(dm, found.mid(1));
}

// Only these two kinds go to the sales journal cw_jcjl; every other trade kind goes to cw_jcjl1.
bool isSalesDocument(int kind) { return kind == code(DocType::SalesDelivery) || kind == code(DocType::SalesReturn); }

void requireDocumentKind(int kind)
{
    if (!isTradeDocument(kind))
        RaiseError(QStringLiteral("单据类型 %1 不记应收应付账").arg(kind));
}

void requirePaymentKind(int kind)
{
    if (kind != code(DocType::Receipt) && kind != code(DocType::Payment))
        RaiseError(QStringLiteral("单据类型 %1 不是收款单或付款单").arg(kind));
}

const QString kDocumentRow = QStringLiteral("select autoid from zw_zwjl where djlx = ? and djid = ? order by autoid");
QString paymentRows(const char* ledger)
{
    // Matches receipts and payments alike, so a source whose kind changes between the two finds
    // and reuses the same row.
    return QStringLiteral("select autoid from %1 where djid = ? and (djlx = %2 or djlx = %3) order by autoid")
        .arg(QLatin1String(ledger))
        .arg(code(DocType::Receipt))
        .arg(code(DocType::Payment));
}

// Deletes the journal rows of a receipt or payment: its own and its discount's.
void removePaymentJournal(Tdm& dm, const char* journal, int id)
{
    Exec(dm,
         QStringLiteral("delete from %1 where fid = ? and djlx in (%2, %3, %4, %5)")
             .arg(QLatin1String(journal))
             .arg(code(DocType::Receipt))
             .arg(code(DocType::Payment))
             .arg(code(DocType::ReceiptDiscount))
             .arg(code(DocType::PaymentDiscount)),
         {id});
}

void removeInvoiceJournal(Tdm& dm, const char* journal, int id)
{
    Exec(dm, QStringLiteral("delete from %1 where fid = ? and djlx in (?, ?)").arg(QLatin1String(journal)),
         {id, code(DocType::SalesInvoiceLine), code(DocType::PurchaseInvoiceLine)});
}

} // namespace

void WriteDocumentLedger(Tdm& dm, const LedgerDocument& doc)
{
    requireDocumentKind(doc.kind);
    TransactionGuard guard(dm);
    const QVector<int> found = autoids(dm, kDocumentRow, {doc.kind, doc.id});
    // Rounded to 4 decimals, so small float leftovers count as zero. With total 100 and discount
    // 5, paying 95 leaves 0 and removes the row, while paying 60 leaves 35.
    const double remainder = RoundHalfAway(doc.total - doc.discount - doc.paidAtOnce, 4);
    if (remainder == 0) {
        deleteRows<TZW_ZWJL>(dm, found);
    } else {
        // Receipts and sales returns: the company owes the party.
        const bool owed = doc.kind == code(DocType::PurchaseReceipt) || doc.kind == code(DocType::SalesReturn);
        // With 35 left, a sales delivery records zjje 35 and a purchase receipt records jsje 35.
        saveSourceRow<TZW_ZWJL>(dm, found, doc.date, doc.partyId, owed ? 0 : remainder, owed ? remainder : 0, doc.remark, doc.number,
                                doc.kind, doc.id);
    }
    guard.commit();
}

void RemoveDocumentLedger(Tdm& dm, int kind, int id)
{
    TransactionGuard guard(dm);
    // Removes every zw_zwjl row of the given kind and id, whatever the kind.
    deleteRows<TZW_ZWJL>(dm, autoids(dm, kDocumentRow, {kind, id}));
    guard.commit();
}

void RemoveDocumentJournal(Tdm& dm, int kind, int id)
{
    requireDocumentKind(kind);
    TransactionGuard guard(dm);
    // The kind is validated first. Sales kinds clear cw_jcjl and the others clear cw_jcjl1.
    Exec(dm,
         isSalesDocument(kind) ? QStringLiteral("delete from cw_jcjl where djlx = ? and fid = ?")
                               : QStringLiteral("delete from cw_jcjl1 where djlx = ? and fid = ?"),
         {kind, id});
    guard.commit();
}

void WriteDocumentJournal(Tdm& dm, const LedgerDocument& doc, const QVector<JournalLine>& lines)
{
    TransactionGuard guard(dm);
    // Clearing first makes the write a replacement, and its kind check raises before any line is
    // written.
    RemoveDocumentJournal(dm, doc.kind, doc.id);
    for (const JournalLine& line : lines) {
        if (isSalesDocument(doc.kind)) {
            TCW_JCJL row(dm);
            row.setdjrq(doc.date);
            row.setzysm(doc.remark);
            row.setwpid(line.itemId);
            row.setdwid(doc.partyId);
            row.setfid(doc.id);
            row.setdjlx(doc.kind);
            // A delivery fills the fh columns and a return fills the th columns of the same
            // journal.
            if (doc.kind == code(DocType::SalesDelivery)) {
                row.setfhsl(line.quantity);
                row.setfhdj(line.price);
                row.setfhje(line.amount);
            } else {
                row.setthsl(line.quantity);
                row.setthdj(line.price);
                row.setthje(line.amount);
            }
            row.Save();
        } else {
            TCW_JCJL1 row(dm);
            row.setDJRQ(doc.date);
            row.setZYSM(doc.remark);
            row.setWPID(line.itemId);
            row.setdwid(doc.partyId);
            row.setfid(doc.id);
            row.setdjlx(doc.kind);
            // A purchase receipt fills the cgrk columns; any other purchase-side kind fills the
            // cgth columns.
            if (doc.kind == code(DocType::PurchaseReceipt)) {
                row.setcgrksl(line.quantity);
                row.setcgrkje(line.amount);
            } else {
                row.setcgthsl(line.quantity);
                row.setcgthje(line.amount);
            }
            row.Save();
        }
    }
    guard.commit();
}

void WritePaymentLedger(Tdm& dm, const LedgerPayment& p)
{
    requirePaymentKind(p.kind);
    TransactionGuard guard(dm);
    const bool receipt = p.kind == code(DocType::Receipt);
    // The documents book records lines plus discount and the invoices book records the lines
    // alone, so lines of 100 with a discount of 2 give 102 and 100. A receipt enters these as
    // jsje, lowering the customer's receivable; a payment enters them as zjje, lowering the
    // supplier's payable.
    const double withDiscount = RoundHalfAway(p.linesTotal + p.discount, 4);
    saveSourceRow<TZW_ZWJL>(dm, autoids(dm, paymentRows("zw_zwjl"), {p.id}), p.date, p.partyId, receipt ? 0 : withDiscount,
                            receipt ? withDiscount : 0, p.remark, p.number, p.kind, p.id);
    saveSourceRow<TZW_ZWJLF>(dm, autoids(dm, paymentRows("zw_zwjlf"), {p.id}), p.date, p.partyId, receipt ? 0 : p.linesTotal,
                             receipt ? p.linesTotal : 0, p.remark, p.number, p.kind, p.id);
    // The journals keep the discount apart: it does not enter a statement's balance.
    removePaymentJournal(dm, "cw_jcjl", p.id);
    // Both journals are cleared, so switching a receipt to a payment leaves no row in the journal
    // of the old kind.
    removePaymentJournal(dm, "cw_jcjl1", p.id);
    if (receipt) {
        TCW_JCJL row(dm);
        row.setdjrq(p.date);
        row.setwpid(-2);
        row.setfid(p.id);
        row.setdjlx(code(DocType::Receipt));
        row.setdwid(p.partyId);
        // The lines' total and the discount are kept in separate columns, skje and yhje.
        row.setskje(p.linesTotal);
        row.setyhje(p.discount);
        row.Save();
    } else {
        TCW_JCJL1 row(dm);
        row.setDJRQ(p.date);
        row.setWPID(-2);
        row.setfid(p.id);
        row.setdjlx(code(DocType::Payment));
        row.setdwid(p.partyId);
        row.setfkje(p.linesTotal);
        row.setyhje(p.discount);
        row.Save();
    }
    guard.commit();
}

void RemovePaymentLedger(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    removePaymentJournal(dm, "cw_jcjl", id);
    removePaymentJournal(dm, "cw_jcjl1", id);
    // Both ledgers are matched by id over the receipt and payment kinds, so the caller need not
    // pass the kind.
    deleteRows<TZW_ZWJL>(dm, autoids(dm, paymentRows("zw_zwjl"), {id}));
    deleteRows<TZW_ZWJLF>(dm, autoids(dm, paymentRows("zw_zwjlf"), {id}));
    guard.commit();
}

void WriteInvoiceLedger(Tdm& dm, const LedgerInvoice& inv)
{
    TransactionGuard guard(dm);
    // Removing first means the new row is always inserted, so saveSourceRow gets an empty list.
    RemoveInvoiceLedger(dm, inv.id);
    // A sales invoice records the amount as zjje and a purchase invoice as jsje. The ledger row's
    // remark is the fixed sales or purchase text, while inv.remark goes only to the journal lines.
    saveSourceRow<TZW_ZWJLF>(dm, {}, inv.date, inv.partyId, inv.sales ? inv.amount : 0, inv.sales ? 0 : inv.amount,
                             inv.sales ? QStringLiteral("销售开票") : QStringLiteral("采购开票"), inv.number, code(DocType::InvoiceBalance),
                             inv.id);
    for (const JournalLine& line : inv.lines) {
        if (inv.sales) {
            TCW_JCJL row(dm);
            row.setdjrq(inv.date);
            row.setzysm(inv.remark);
            row.setwpid(line.itemId);
            row.setkpje(line.amount);
            row.setdjlx(code(DocType::SalesInvoiceLine));
            row.setdwid(inv.partyId);
            row.setfid(inv.id);
            row.Save();
        } else {
            TCW_JCJL1 row(dm);
            row.setDJRQ(inv.date);
            row.setZYSM(inv.remark);
            row.setWPID(line.itemId);
            row.setkpje(line.amount);
            row.setdjlx(code(DocType::PurchaseInvoiceLine));
            row.setdwid(inv.partyId);
            row.setfid(inv.id);
            row.Save();
        }
    }
    guard.commit();
}

void RemoveInvoiceLedger(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    // Invoice lines are deleted from both journals, whichever side the invoice was on, and then
    // the zw_zwjlf row of the invoice-balance kind is deleted.
    removeInvoiceJournal(dm, "cw_jcjl", id);
    removeInvoiceJournal(dm, "cw_jcjl1", id);
    deleteRows<TZW_ZWJLF>(dm,
                          autoids(dm, QStringLiteral("select autoid from zw_zwjlf where djlx = ? and djid = ? order by autoid"),
                                  {code(DocType::InvoiceBalance), id}));
    guard.commit();
}

} // namespace cs
