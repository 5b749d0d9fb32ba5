/*
 * Prepares the header of a new document of each kind. The header holds the next number under the
 * kind's numbering key for the given day, the date, the operator as maker where the kind takes
 * one, and preset column values. ruleOf maps each kind to its key, its maker flag and its
 * warehouse preset. PrepareNewDocument applies the rule, then adds a few defaults for single
 * kinds, such as the currency and the payment state. The overload without a day takes the server
 * date.
 */
#include "core/frame/NewDocument.h"

#include "core/system/Numbering.h"
#include "core/system/Session.h"
#include "core/frame/SharedLookups.h"
#include "core/frame/TWEXTOOL.h"

namespace cs {
namespace {

struct KindRule {
    const char* key;
    bool maker;
    // These values are the DocType codes: 2 purchase order, 11 purchase receipt, 12 purchase
    // return, 21 sales delivery.
    int warehouseType;            // document type whose last warehouse is preset; 0 for none
    const char* warehouseColumn;  // the header column it goes into
};

KindRule ruleOf(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::PurchaseOrder: return {"cgdd", true, 2, "CKID"};
    case DocumentKind::PurchaseReceipt: return {"ck_rkd", false, 11, "ckid"};
    case DocumentKind::PurchaseReturn: return {"ck_cgthd", false, 12, "ckid"};
    case DocumentKind::PurchaseInvoice:
    // Purchase and sales invoices share the "KP" numbering key, so they draw from one sequence.
    case DocumentKind::SalesInvoice: return {"KP", false, 0, nullptr};
    case DocumentKind::SalesOrder: return {"xsdd", true, 0, nullptr};
    case DocumentKind::SalesDelivery: return {"ck_xsd", true, 21, "ckid"};
    case DocumentKind::SalesReturn: return {"ck_xsthd", false, 0, nullptr};
    case DocumentKind::OtherReceipt: return {"ck_qtrkd", true, 0, nullptr};
    case DocumentKind::OtherIssue: return {"ck_qtckd", true, 0, nullptr};
    case DocumentKind::Overflow: return {"PYD", true, 0, nullptr};
    case DocumentKind::Loss: return {"PSD", true, 0, nullptr};
    case DocumentKind::Receipt: return {"SKD", true, 0, nullptr};
    case DocumentKind::Payment: return {"FKD", true, 0, nullptr};
    case DocumentKind::Transfer: return {"TX", true, 0, nullptr};
    case DocumentKind::Assembly: return {"SCZZD", false, 0, nullptr};
    }
    // An enum value with no case above gets an empty key, no maker and no warehouse preset.
    return {"", false, 0, nullptr};
}

} // namespace

NewDocumentHeader PrepareNewDocument(Tdm& dm, DocumentKind kind)
{
    return PrepareNewDocument(dm, kind, TWEXTOOL(dm).ServerDate());
}

NewDocumentHeader PrepareNewDocument(Tdm& dm, DocumentKind kind, const QDate& day)
{
    const KindRule rule = ruleOf(kind);
    NewDocumentHeader h;
    h.number = NextDocumentNumber(dm, 3, QString::fromLatin1(rule.key), day);
    h.date = day;
    if (rule.maker)
        h.maker = CurrentSession().operatorName;
    // The preset goes under the kind's own column name (CKID for purchase orders, ckid elsewhere),
    // with the value LastWarehouseOfType gives for that document type.
    if (rule.warehouseType)
        h.defaults.insert(QString::fromLatin1(rule.warehouseColumn), LastWarehouseOfType(dm, rule.warehouseType));
    switch (kind) {
    case DocumentKind::SalesOrder:
        h.defaults.insert(QStringLiteral("bbfh"), QStringLiteral("RMB"));
        break;
    case DocumentKind::SalesDelivery:
        h.defaults.insert(QStringLiteral("bbfh"), QStringLiteral("RMB"));
        h.defaults.insert(QStringLiteral("skqk"), QStringLiteral("款未付"));
        break;
    case DocumentKind::OtherReceipt:
        h.defaults.insert(QStringLiteral("crlx"), 2);
        break;
    default:
        break;
    }
    return h;
}

} // namespace cs
