/*
 * Holds the stock document types as one static table built on first use, and finds a type by
 * scanning for its code. A code not in the table yields a row with only the code set: empty
 * savedName, direction 0, no counter key and no party required.
 */
#include "core/entities/DocumentTypes.h"

#include "core/frame/DocType.h"

namespace cs {

const QVector<DocumentType>& DocumentTypes()
{
    // Opening stock, other receipts and issues, loss and overflow need no party. Cost adjustment
    // and production issue have neither a counter key nor a direction.
    static const QVector<DocumentType> types = {
        {code(DocType::OpeningStock), QString(), 1, QStringLiteral("CK_KCCS"), false}, // opening stock
        {code(DocType::PurchaseReceipt), QStringLiteral("采购入库单"), 1, QStringLiteral("ck_rkd"), true},
        {code(DocType::PurchaseReturn), QStringLiteral("采购退货单"), -1, QStringLiteral("ck_cgthd"), true},
        {code(DocType::OtherReceipt), QStringLiteral("其他入库单"), 1, QStringLiteral("ck_qtrkd"), false},
        {code(DocType::SalesDelivery), QStringLiteral("销售出库单"), -1, QStringLiteral("ck_xsd"), true},
        {code(DocType::SalesReturn), QStringLiteral("销售退货单"), 1, QStringLiteral("ck_xsthd"), true},
        {code(DocType::OtherIssue), QStringLiteral("其他出库单"), -1, QStringLiteral("ck_qtckd"), false},
        {code(DocType::Loss), QStringLiteral("报损单"), -1, QStringLiteral("PSD"), false},
        {code(DocType::Overflow), QStringLiteral("报溢单"), 1, QStringLiteral("PYD"), false},
        {code(DocType::CostAdjustment), QStringLiteral("成本调整单"), 0, QString(), false},
        {code(DocType::ProductionIssue), QString(), 0, QString(), false}, // one item in the header's wpid
    };
    return types;
}

DocumentType DocumentTypeOf(int code)
{
    for (const DocumentType& t : DocumentTypes())
        if (t.code == code)
            return t;
    DocumentType unknown;
    unknown.code = code;
    return unknown;
}

} // namespace cs
