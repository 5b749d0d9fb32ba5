// The kinds `cangshu-cli doc` takes and the reading of a document's JSON
// into the draft of its kind: the JSON's "type" picks the row of the table
// below, whose reader checks every field.
#include "cli/DocKinds.h"

#include "core/base/Errors.h"

namespace cli {
namespace {

QJsonValue number(cs::DocType t) { return QJsonValue(cs::code(t)); }

// In the order the list of kinds shows them.
const QVector<DocKind>& kinds()
{
    using cs::DocType;
    static const QVector<DocKind> table = {
        {number(DocType::OpeningStock), "物品初始", ReadStockDraft},
        {number(DocType::PurchaseReceipt), "采购入库单", ReadStockDraft},
        {number(DocType::PurchaseReturn), "采购退货单", ReadStockDraft},
        {number(DocType::OtherReceipt), "其他入库单", ReadStockDraft},
        {number(DocType::SalesDelivery), "销售出库单", ReadStockDraft},
        {number(DocType::SalesReturn), "销售退货单", ReadStockDraft},
        {number(DocType::OtherIssue), "其他出库单", ReadStockDraft},
        {number(DocType::Loss), "报损单", ReadStockDraft},
        {number(DocType::Overflow), "报溢单", ReadStockDraft},
        {number(DocType::Receipt), "收款单", ReadMoneyDraft},
        {number(DocType::Payment), "付款单", ReadMoneyDraft},
        {number(DocType::Transfer), "提现或转账", ReadMoneyDraft},
        {QJsonValue(QStringLiteral("KP-X")), "销售开票", ReadInvoiceDraft},
        {QJsonValue(QStringLiteral("KP-C")), "采购开票", ReadInvoiceDraft},
        {number(DocType::SalesOrder), "销售订单", ReadOrderDraft},
        {number(DocType::PurchaseOrder), "采购订单", ReadOrderDraft},
        // The account ledger names a transfer's two sides so.
        {number(DocType::TransferOut), nullptr, ReadMoneyDraft},
        {number(DocType::TransferIn), nullptr, ReadMoneyDraft},
    };
    return table;
}

// 21 or "KP-X", as the JSON writes it.
QString jsonText(const QJsonValue& v)
{
    return v.isString() ? QStringLiteral("\"%1\"").arg(v.toString()) : QString::number(v.toDouble(), 'g', 17);
}

bool isOrderAction(const QString& action) { return action == QLatin1String("approve") || action == QLatin1String("unapprove"); }

// The kind "type" names: only a JSON value equal to one of the table's
// ("21", 21.5 and 63 are refused alike). Unpost and delete find a stock
// document by its ID or number without one. Approve and unapprove are the
// orders' own.
const DocKind& kindOf(const JsonFields& doc, const QString& action)
{
    if (!doc.has("type") && (action == QLatin1String("unpost") || action == QLatin1String("delete")))
        return kinds().front();
    const QJsonValue v = doc.raw("type");
    const DocKind* found = nullptr;
    QStringList listed;
    for (const DocKind& k : kinds()) {
        if (v == k.type)
            found = &k;
        if (k.caption)
            listed << QStringLiteral("%1 %2").arg(jsonText(k.type), QString::fromUtf8(k.caption));
    }
    if (isOrderAction(action) && (!found || found->read != ReadOrderDraft))
        doc.refuse("type", QStringLiteral("订单类型(1 销售订单, 2 采购订单): %1 只用于订单").arg(action));
    if (!found)
        doc.refuse("type", QStringLiteral("单据类型之一: ") + listed.join(QStringLiteral(", ")));
    return *found;
}

} // namespace

StoredRef ReadStoredRef(const JsonFields& doc, const QStringList& keys, const QString& what)
{
    doc.allowOnly(keys);
    StoredRef ref{doc.idOf("id"), {}};
    if (ref.id == 0) {
        if (!doc.has("number"))
            doc.refuse("id", QStringLiteral("%1的 ID，或给出 number").arg(what));
        ref.number = doc.code("number");
    }
    return ref;
}

QString IdAndNumber(int id, const QString& number) { return QStringLiteral("%1 %2").arg(id).arg(number); }

DocDraftPtr ReadDocDraft(const QByteArray& json, const QString& action)
{
    const JsonFields doc = ParseDocument(json);
    const DocKind& kind = kindOf(doc, action);
    return kind.read(doc, action, kind.type);
}

} // namespace cli
