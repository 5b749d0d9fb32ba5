/*
 * Fills the header of a new document from a per-kind rule. The rule names the xt_js counter key
 * for the number, whether the logged-in operator becomes the maker, and which document type's last
 * warehouse is preset in which column. PrepareNewDocument takes the number from NextDocumentNumber
 * first, then adds the maker, the warehouse and the fixed per-kind defaults. The DocType overloads
 * first map the type to a kind through DocumentKindOf, which raises for types without a counter.
 * LastWarehouseOfType reads orders from xs_dd and every other type from dbjl.
 */
#include "core/system/NewDocument.h"

#include "core/base/Errors.h"
#include "core/db/Sql.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/Numbering.h"
#include "core/system/Session.h"

namespace cs {
namespace {

// One row of the table in ruleOf. key is the counter key passed to NextDocumentNumber, and maker
// says whether the session's operator name is set as the maker.
struct KindRule {
    const char* key;
    bool maker;
    DocType warehouseType;       // document type whose last warehouse is preset
    const char* warehouseColumn; // the header column it goes into; nullptr for none
};

constexpr DocType kNoWarehouse = DocType::OpeningStock; // with no warehouse column: unused

KindRule ruleOf(DocumentKind kind)
{
    switch (kind) {
    // Purchase orders put the warehouse under the upper-case key "CKID", while the stock documents
    // use "ckid". The defaults map is keyed by that exact text.
    case DocumentKind::PurchaseOrder: return {"cgdd", true, DocType::PurchaseOrder, "CKID"};
    case DocumentKind::PurchaseReceipt: return {"ck_rkd", false, DocType::PurchaseReceipt, "ckid"};
    case DocumentKind::PurchaseReturn: return {"ck_cgthd", false, DocType::PurchaseReturn, "ckid"};
    case DocumentKind::PurchaseInvoice:
    // Purchase and sales invoices share the "KP" counter, so their numbers come from one daily
    // sequence.
    case DocumentKind::SalesInvoice: return {"KP", false, kNoWarehouse, nullptr};
    case DocumentKind::SalesOrder: return {"xsdd", true, kNoWarehouse, nullptr};
    case DocumentKind::SalesDelivery: return {"ck_xsd", true, DocType::SalesDelivery, "ckid"};
    case DocumentKind::SalesReturn: return {"ck_xsthd", false, kNoWarehouse, nullptr};
    case DocumentKind::OtherReceipt: return {"ck_qtrkd", true, kNoWarehouse, nullptr};
    case DocumentKind::OtherIssue: return {"ck_qtckd", true, kNoWarehouse, nullptr};
    case DocumentKind::Overflow: return {"PYD", true, kNoWarehouse, nullptr};
    case DocumentKind::Loss: return {"PSD", true, kNoWarehouse, nullptr};
    case DocumentKind::Receipt: return {"SKD", true, kNoWarehouse, nullptr};
    case DocumentKind::Payment: return {"FKD", true, kNoWarehouse, nullptr};
    case DocumentKind::Transfer: return {"TX", true, kNoWarehouse, nullptr};
    case DocumentKind::Assembly: return {"SCZZD", false, kNoWarehouse, nullptr};
    }
    // Reached only for a kind value outside the enumerators listed above.
    return {"", false, kNoWarehouse, nullptr};
}

} // namespace

NewDocumentHeader PrepareNewDocument(Tdm& dm, DocumentKind kind) { return PrepareNewDocument(dm, kind, TWEXTOOL(dm).ServerDate()); }

NewDocumentHeader PrepareNewDocument(Tdm& dm, DocumentKind kind, const QDate& day)
{
    const KindRule rule = ruleOf(kind);
    NewDocumentHeader h;
    // Width 3 gives serials 001 to 999 per counter and day. The number is taken, and the counter
    // advanced, inside NextDocumentNumber's own transaction before the screen opens.
    h.number = NextDocumentNumber(dm, 3, QString::fromLatin1(rule.key), day);
    h.date = day;
    // The name comes from the session that SetCurrentOperator filled, so without a logged-in
    // operator the maker is empty.
    if (rule.maker)
        h.maker = CurrentSession().operatorName;
    // The warehouse default is inserted even when no earlier document exists; its value is then
    // whatever LastWarehouseOfType returns.
    if (rule.warehouseColumn)
        h.defaults.insert(QString::fromLatin1(rule.warehouseColumn), LastWarehouseOfType(dm, code(rule.warehouseType)));
    switch (kind) {
    case DocumentKind::SalesOrder: h.defaults.insert(QStringLiteral("bbfh"), QStringLiteral("RMB")); break;
    case DocumentKind::SalesDelivery:
        h.defaults.insert(QStringLiteral("bbfh"), QStringLiteral("RMB"));
        h.defaults.insert(QStringLiteral("skqk"), QStringLiteral("款未付"));
        break;
    // crlx is stored as the integer 2, not as text.
    case DocumentKind::OtherReceipt: h.defaults.insert(QStringLiteral("crlx"), 2); break;
    default: break;
    }
    return h;
}

int LastWarehouseOfType(Tdm& dm, int documentType)
{
    const bool order = documentType == code(DocType::SalesOrder) || documentType == code(DocType::PurchaseOrder);
    // In the order query, "(DJRQ is null)" sorts false before true, so dated orders come first,
    // newest date first. Orders with the same date are ordered by the highest ID. Other types take
    // the row with the newest dbjl id.
    const QString sql = order ? QStringLiteral("select CKID from xs_dd where djlx = ? order by (DJRQ is null), DJRQ desc, ID desc limit 1")
                              : QStringLiteral("select ckid from dbjl where djlx = ? order by id desc limit 1");
    return Scalar(dm, sql, {documentType}).toInt();
}

// Invoices are reached through their line types. Assembly has no case here, so an assembly can be
// prepared only through the DocumentKind overloads.
DocumentKind DocumentKindOf(DocType type)
{
    switch (type) {
    case DocType::SalesOrder: return DocumentKind::SalesOrder;
    case DocType::PurchaseOrder: return DocumentKind::PurchaseOrder;
    case DocType::PurchaseReceipt: return DocumentKind::PurchaseReceipt;
    case DocType::PurchaseReturn: return DocumentKind::PurchaseReturn;
    case DocType::OtherReceipt: return DocumentKind::OtherReceipt;
    case DocType::SalesDelivery: return DocumentKind::SalesDelivery;
    case DocType::SalesReturn: return DocumentKind::SalesReturn;
    case DocType::OtherIssue: return DocumentKind::OtherIssue;
    case DocType::Loss: return DocumentKind::Loss;
    case DocType::Overflow: return DocumentKind::Overflow;
    case DocType::Receipt: return DocumentKind::Receipt;
    case DocType::Payment: return DocumentKind::Payment;
    case DocType::Transfer: return DocumentKind::Transfer;
    case DocType::PurchaseInvoiceLine: return DocumentKind::PurchaseInvoice;
    case DocType::SalesInvoiceLine: return DocumentKind::SalesInvoice;
    default: break;
    }
    // Every type not listed above ends here.
    RaiseError(QStringLiteral("单据类型 %1 没有单据编号").arg(code(type)));
}

NewDocumentHeader PrepareNewDocument(Tdm& dm, DocType type) { return PrepareNewDocument(dm, DocumentKindOf(type)); }

NewDocumentHeader PrepareNewDocument(Tdm& dm, DocType type, const QDate& day) { return PrepareNewDocument(dm, DocumentKindOf(type), day); }

} // namespace cs
