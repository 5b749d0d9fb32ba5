#pragma once
// What a document screen puts into the header of a new document before the
// user types anything: its number, its date, its maker and a few defaults.
// Every document screen prepares a new document through this one routine so
// the number counters and defaults stay the same wherever one is started.
#include "core/frame/DocType.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

class Tdm;

namespace cs {

enum class DocumentKind {
    PurchaseOrder,
    PurchaseReceipt,
    PurchaseReturn,
    PurchaseInvoice,
    SalesInvoice,
    SalesOrder,
    SalesDelivery,
    SalesReturn,
    OtherReceipt,
    OtherIssue,
    Overflow,
    Loss,
    Receipt,
    Payment,
    Transfer,
    Assembly,
};

struct NewDocumentHeader {
    QString number;       // from the kind's counter; taken now, so an abandoned document leaves a gap
    QDate date;           // the server date: the document date, for invoices the invoice date KPRQ
    QString maker;        // the current operator's name; empty for kinds whose screen sets no maker
    QVariantMap defaults; // further header columns by their column name, e.g. "ckid" → warehouse id
};

// Takes the next number of the kind's counter (width 3) and fills the rest:
// the last warehouse used for the same document type where the kind has one
// (0 before any such document exists), currency "RMB" for sales orders and
// deliveries, "款未付" as a delivery's payment state, in/out type 2 for other
// receipts. A counter that cannot advance raises cs::Error.
NewDocumentHeader PrepareNewDocument(Tdm& dm, DocumentKind kind);
// A new document of an earlier day: its number and date are of `day`.
NewDocumentHeader PrepareNewDocument(Tdm& dm, DocumentKind kind, const QDate& day);

// The counter and defaults of a document type with a screen: orders, stock
// documents with a screen, invoices (by their journal kinds), receipts,
// payments and transfers. Any other type raises cs::Error.
DocumentKind DocumentKindOf(DocType type);
NewDocumentHeader PrepareNewDocument(Tdm& dm, DocType type);
NewDocumentHeader PrepareNewDocument(Tdm& dm, DocType type, const QDate& day);

// The warehouse of the latest order (types 1, 2; by date, an order without a
// date last) or of the latest document of that type (by key); 0 when none.
int LastWarehouseOfType(Tdm& dm, int documentType);

} // namespace cs
