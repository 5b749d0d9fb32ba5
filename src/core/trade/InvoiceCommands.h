#pragma once
// The commands of the invoice screens, the invoice query and cangshu-cli.
// Each is one transaction: any refusal ("错误:" + its text) leaves the
// invoice, its lines, the invoiced quantities of the source lines, the
// ledger rows and the number counter as they were. Rights are checked by
// the screens before they call.
#include <QDate>
#include <QString>
#include <QVector>

class Tdm;

namespace cs {

// The header an invoice screen edits (kp column in the comment).
struct InvoiceHeader {
    int id = 0;        // ID; 0 for a new invoice
    bool sales = true; // lx: "X" sales invoice, "C" purchase invoice
    int partyId = 0;   // DWID
    QDate date;        // KPRQ
    QString number;    // djbh; a new invoice without one takes the next of "KP"
    QString remark;    // BZ
    double amount = 0; // KPJE: recomputed from the lines by every save
};

// A row of an invoice's grid (kpsub column in the comment).
struct InvoiceLine {
    int itemId = 0;        // WPID
    double quantity = 0;   // KPSL, never 0
    double price = 0;      // KPDJ, tax included
    double amount = 0;     // KPJE
    double taxRate = 0;    // wpsl, percent
    double priceExTax = 0; // bhsdj
    QString remark;        // bz
    int sourceLineId = 0;  // fdhsubid: the delivery or receipt line billed; 0 for a free line
    int sourceId = 0;      // fdhid: its document (taken from the line when saved)
    QString sourceNumber;  // fdh: its number (taken from the document when saved)

    // Item texts shown beside the line (jc_wpinfo); not stored.
    QString itemNo, itemName, model, size, unit;
};

struct StoredInvoice {
    InvoiceHeader header;
    QVector<InvoiceLine> lines; // in the order they were saved
};

// "保存": writes the header, replaces the lines in the given order, sets the
// source lines' invoiced quantities and rewrites the invoice ledger rows
// from the lines' amounts. Texts longer than their columns and numbers beyond what a
// column holds are refused before anything is written; so are a number
// another invoice has, and a source line that is not posted, belongs to
// another party or kind, or would be invoiced beyond its quantity. Returns
// the invoice's ID.
int SaveInvoice(Tdm& dm, const InvoiceHeader& header, const QVector<InvoiceLine>& lines);

// The stored invoice with its lines' item texts; "错误:单据不存在" when gone.
StoredInvoice LoadInvoice(Tdm& dm, int id);

// "删单" of the invoice query: the journal and ledger rows, the lines (their
// source lines get their quantities back) and the header.
void DeleteInvoice(Tdm& dm, int id);

// "调阅单据": the invoice with this number; 0 when there is none.
int InvoiceIdByNumber(Tdm& dm, const QString& number);

} // namespace cs
