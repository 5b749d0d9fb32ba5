#pragma once
// An invoice on the document screens' draft (DocumentDraft of type
// DocType::SalesInvoiceLine for a sales invoice, PurchaseInvoiceLine for a
// purchase invoice, the kinds of their journal rows): the grid rows carry the invoice lines, the line's order number,
// order and linked line holding the source number (fdh), document (fdhid)
// and line (fdhsubid). The draft's edit runs the invoice arithmetic.
#include "core/db/DataSet.h"
#include "core/inventory/DocumentDraft.h"
#include "core/inventory/InvoiceArithmetic.h"
#include "core/trade/InvoiceCommands.h"

class Tdm;

namespace cs {

// The invoice the draft holds, and the draft filled from a stored invoice.
InvoiceHeader InvoiceHeaderOf(const DocumentDraft& draft);
QVector<InvoiceLine> InvoiceLinesOf(const DocumentDraft& draft);
void LoadInvoiceDraft(Tdm& dm, DocumentDraft& draft, int id);

// "保存": SaveInvoice of what the draft holds; returns the invoice's ID.
int SaveInvoiceDraft(Tdm& dm, const DocumentDraft& draft);

// "选单": a row per chosen row of InvoiceSourceLines, billing what is not
// yet invoiced at the line's price, tax rate and price excluding tax; an
// empty last row is filled first. Returns the index of the first row taken.
int TakeSourceLines(DocumentDraft& draft, const DataSet& source, const QVector<int>& chosenRows);

// IDs of the invoices of the draft's kind, ascending (the screens' paging).
QVector<int> InvoiceIdsOfType(Tdm& dm, int type);
bool InvoiceExists(Tdm& dm, int id, int type);

} // namespace cs
