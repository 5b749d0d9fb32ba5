/*
 * A fixed table of the stock document types and a look-up by code. Each entry holds the type's
 * code, name, stock direction (1 in, -1 out, 0 none) and numbering key. SaveDocument uses a type's
 * direction for every line and its numbering key for a new document's number.
 */
#include "core/inventory/DocumentTypes.h"

namespace cs {

const QVector<DocumentType>& DocumentTypes()
{
    // Built once, on the first call, as a function-local static, so every call returns the same
    // table.
    static const QVector<DocumentType> types = {
        {0, QString(), 1, QStringLiteral("CK_KCCS"), false}, // opening stock
        {11, QStringLiteral("采购入库单"), 1, QStringLiteral("ck_rkd"), true},
        {12, QStringLiteral("采购退货单"), -1, QStringLiteral("ck_cgthd"), true},
        {13, QStringLiteral("其他入库单"), 1, QStringLiteral("ck_qtrkd"), false},
        {21, QStringLiteral("销售出库单"), -1, QStringLiteral("ck_xsd"), true},
        {22, QStringLiteral("销售退货单"), 1, QStringLiteral("ck_xsthd"), true},
        {23, QStringLiteral("其他出库单"), -1, QStringLiteral("ck_qtckd"), false},
        {61, QStringLiteral("报损单"), -1, QStringLiteral("PSD"), false},
        {62, QStringLiteral("报溢单"), 1, QStringLiteral("PYD"), false},
        {63, QStringLiteral("成本调整单"), 0, QString(), false},
        {188, QString(), 0, QString(), false}, // one item in the header's wpid
    };
    return types;
}

DocumentType DocumentTypeOf(int code)
{
    for (const DocumentType& t : DocumentTypes())
        if (t.code == code)
            return t;
    // An unknown code raises no error: it comes back with that code and every other field at its
    // default.
    DocumentType unknown;
    unknown.code = code;
    return unknown;
}

} // namespace cs
