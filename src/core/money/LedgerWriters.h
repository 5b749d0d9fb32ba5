#pragma once
// What posting writes into the ledgers and statement journals. The posting of
// stock documents, receipts and payments, and the saving of invoices call
// these steps inside their own command; each step also holds a writer guard
// that joins the caller's transaction, so it is whole or not at all.
//
// Ledger rows (zw_zwjl, zw_zwjlf): at most one per source, found by
// (kind, id), updated when found and inserted otherwise. Journal rows
// (cw_jcjl, cw_jcjl1): all rows of a source are replaced together.
#include <QDate>
#include <QString>
#include <QVector>

class Tdm;

namespace cs {

// A posted stock document: purchase receipt, purchase return, sales delivery
// or sales return (isTradeDocument; the dbjl header).
struct LedgerDocument {
    int kind = 0;
    int id = 0;
    QDate date;
    int partyId = 0;
    QString number;        // djbh
    QString remark;        // bz
    double total = 0;      // zhje
    double discount = 0;   // yhje
    double paidAtOnce = 0; // sfje
};

// One line of a document or invoice for the statement journal.
struct JournalLine {
    int itemId = 0;
    double quantity = 0;
    double price = 0;
    double amount = 0;
};

// A posted receipt or payment (DocType::Receipt, Payment), the sfd header.
struct LedgerPayment {
    int kind = 0;
    int id = 0;
    QDate date;
    int partyId = 0;
    QString number;
    QString remark;
    double linesTotal = 0; // sum of the line amounts
    double discount = 0;   // yhje
};

// A saved invoice (the kp header) with its lines.
struct LedgerInvoice {
    int id = 0;
    bool sales = true; // lx "X"; false: a purchase invoice, lx "C"
    QDate date;        // kprq
    int partyId = 0;
    QString number;
    QString remark;
    double amount = 0;          // kpje
    QVector<JournalLine> lines; // quantity and price are not journalled
};

// The document's zw_zwjl row for its unpaid remainder (total − discount −
// paid at once): JSJE for purchase receipts and sales returns (the company
// owes the party), ZJJE for deliveries and purchase returns (the party owes
// the company). A remainder of 0 has no row, and
// an existing one is deleted.
void WriteDocumentLedger(Tdm& dm, const LedgerDocument& doc);
// Unposting: deletes the document's zw_zwjl row.
void RemoveDocumentLedger(Tdm& dm, int kind, int id);

// Replaces the document's journal rows with one per line: cw_jcjl for a
// delivery (delivered quantity, price, amount) and a sales return (returned),
// cw_jcjl1 for a purchase receipt (received quantity, amount) and a purchase
// return (returned).
void WriteDocumentJournal(Tdm& dm, const LedgerDocument& doc, const QVector<JournalLine>& lines);
void RemoveDocumentJournal(Tdm& dm, int kind, int id);

// The receipt's or payment's rows: zw_zwjl with the lines plus the discount
// (JSJE for a receipt, ZJJE for a payment), zw_zwjlf with the lines alone,
// and one journal row (cw_jcjl of the receipt's kind with skje, or cw_jcjl1 of the payment's with
// fkje; the discount in yhje; item −2), replacing what it wrote before.
void WritePaymentLedger(Tdm& dm, const LedgerPayment& payment);
// Unposting: removes all of the above for receipt or payment `id`.
void RemovePaymentLedger(Tdm& dm, int id);

// The invoice's zw_zwjlf row (DocType::InvoiceBalance: a sales invoice in ZJJE as "销售开票",
// a purchase invoice in JSJE as "采购开票") and one journal row per line
// (cw_jcjl SalesInvoiceLine or cw_jcjl1 PurchaseInvoiceLine, the line amount in kpje), both
// replacing what the invoice had before.
void WriteInvoiceLedger(Tdm& dm, const LedgerInvoice& invoice);
void RemoveInvoiceLedger(Tdm& dm, int id);

} // namespace cs
