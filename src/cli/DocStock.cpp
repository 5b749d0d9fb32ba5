// Stock documents on the command line (docs/cli-doc.md): the JSON is read
// and checked field by field first; then, in one transaction, the codes
// (party dw_no, warehouse ck_no, item wp_no, account name) are looked up,
// the number is drawn and the engine's command runs, so a refusal leaves
// nothing behind, not even a used number.
#include "cli/DocKinds.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/OpeningStock.h"
#include "core/system/Numbering.h"
#include "core/base/NumberText.h"

#include <optional>
#include "core/entities/DocumentTypes.h"

namespace cli {
namespace {

const QStringList kHeaderKeys{QStringLiteral("id"),     QStringLiteral("type"),           QStringLiteral("number"),
                              QStringLiteral("date"),   QStringLiteral("party"),          QStringLiteral("warehouse"),
                              QStringLiteral("paid"),   QStringLiteral("discountAmount"), QStringLiteral("account"),
                              QStringLiteral("remark"), QStringLiteral("maker"),          QStringLiteral("lines")};
const QStringList kLineKeys{QStringLiteral("item"),    QStringLiteral("quantity"),  QStringLiteral("price"),
                            QStringLiteral("taxRate"), QStringLiteral("discount"),  QStringLiteral("amount"),
                            QStringLiteral("cost"),    QStringLiteral("warehouse"), QStringLiteral("batch"),
                            QStringLiteral("remark"),  QStringLiteral("orderLine"), QStringLiteral("deliveryLine")};

// A line as read from the JSON: numbers checked, codes still to look up.
struct LineInput {
    cs::DocumentLine line;
    QString item;
    QString warehouse; // "" for the header's
};

struct DocumentInput {
    cs::DocumentHeader header;
    bool autoNumber = false;
    QString party, warehouse, account;
    QVector<LineInput> lines;
};

LineInput readLine(const JsonFields& o, int type)
{
    o.allowOnly(kLineKeys);
    LineInput in;
    cs::DocumentLine& l = in.line;
    in.item = o.code("item");
    // 0 may be saved (the screens allow it) but never posted; a negative
    // quantity is a return, which is a document kind of its own.
    if (!o.has("quantity"))
        o.refuse("quantity", QStringLiteral("不小于 0 的数"));
    l.quantity = o.nonNegative("quantity", 0);
    l.price = o.nonNegative("price", 0);
    l.taxRate = o.nonNegative("taxRate", 0);
    l.discountFactor = o.positive("discount", 1);
    l.priceBeforeDiscount = cs::RoundHalfAway(l.price / l.discountFactor, 4);
    l.priceExTax = cs::RoundHalfAway(l.price / (1 + l.taxRate / 100), 4);
    l.amount = o.nonNegative("amount", cs::RoundHalfAway(l.quantity * l.price, 4));
    // Receipts cost their price excluding tax unless a cost is given; the
    // engine sets the cost of issues, deliveries and returns itself.
    l.costPrice = o.nonNegative("cost", l.priceExTax);
    l.batch = o.text("batch");
    l.remark = o.text("remark");
    if (o.has("warehouse"))
        in.warehouse = o.code("warehouse");
    l.orderLineId = o.idOf("orderLine");
    l.linkedLineId = o.idOf("deliveryLine");
    if (l.linkedLineId > 0 && type != cs::code(cs::DocType::SalesReturn))
        o.refuse("deliveryLine", QStringLiteral("空(只有销售退货单 %1 的行退自销售明细)").arg(cs::code(cs::DocType::SalesReturn)));
    return in;
}

DocumentInput readDocument(const JsonFields& o, int type)
{
    o.allowOnly(kHeaderKeys);
    DocumentInput in;
    cs::DocumentHeader& h = in.header;
    h.id = o.idOf("id");
    h.type = type;
    h.date = o.date("date");
    h.number = o.text("number");
    in.autoNumber = h.number.isEmpty() || h.number == QLatin1String("auto");
    if (o.has("party"))
        in.party = o.code("party");
    if (o.has("warehouse"))
        in.warehouse = o.code("warehouse");
    if (o.has("account"))
        in.account = o.code("account");
    h.paidNow = o.nonNegative("paid", 0);
    h.discount = o.nonNegative("discountAmount", 0);
    h.remark = o.text("remark");
    h.maker = o.text("maker");
    for (const JsonFields& line : o.objects("lines", QStringLiteral("第 %1 行")))
        in.lines << readLine(line, type);
    return in;
}

int warehouseId(Tdm& dm, const QString& code)
{
    return IdByCode(dm, QStringLiteral("select ID from jc_ckinfo where CK_NO = ?"), code, QStringLiteral("仓库"));
}

cs::DocumentLine resolveLine(Tdm& dm, const LineInput& in, int lineNo)
{
    cs::DocumentLine l = in.line;
    l.itemId = DocumentItemId(dm, in.item);
    if (!in.warehouse.isEmpty())
        l.warehouseId = warehouseId(dm, in.warehouse);
    if (l.orderLineId > 0) {
        const QVariant order = cs::Scalar(dm, QStringLiteral("select SUB_FID from xs_ddsub where AUTOID = ?"), {l.orderLineId});
        if (!order.isValid())
            cs::RaiseError(QStringLiteral("第 %1 行的订单明细 %2 不存在").arg(lineNo).arg(l.orderLineId));
        l.orderId = order.toInt();
        l.orderNumber = cs::Scalar(dm, QStringLiteral("select DJBH from xs_dd where ID = ?"), {l.orderId}).toString();
    }
    // A sales return made from a delivery line names the delivery in the
    // order column and the delivery line in the linked one.
    if (l.linkedLineId > 0) {
        const QVariant delivery = cs::Scalar(dm, QStringLiteral("select sub_id from dbjlsub where autoid = ? and sub_djlx = ?"),
                                             {l.linkedLineId, cs::code(cs::DocType::SalesDelivery)});
        if (!delivery.isValid())
            cs::RaiseError(QStringLiteral("第 %1 行的销售明细 %2 不存在").arg(lineNo).arg(l.linkedLineId));
        l.orderId = delivery.toInt();
    }
    return l;
}

QString numberOf(Tdm& dm, int id) { return cs::Scalar(dm, QStringLiteral("select djbh from dbjl where ID = ?"), {id}).toString(); }

QString unpostOrDelete(Tdm& dm, const QString& action, const StoredRef& ref)
{
    const int id
        = ref.id > 0 ? ref.id : IdByCode(dm, QStringLiteral("select ID from dbjl where djbh = ?"), ref.number, QStringLiteral("单据"));
    const QString number = numberOf(dm, id);
    if (action == QLatin1String("unpost"))
        cs::UnpostDocumentCommand(dm, id);
    else
        cs::DeleteDocument(dm, id);
    return IdAndNumber(id, number);
}

QString save(Tdm& dm, const QString& action, const DocumentInput& in)
{
    const int type = in.header.type;
    cs::TransactionGuard guard(dm);
    cs::DocumentHeader h = in.header;
    if (!in.party.isEmpty())
        h.partyId = DocumentPartyId(dm, in.party);
    if (!in.warehouse.isEmpty())
        h.warehouseId = warehouseId(dm, in.warehouse);
    if (!in.account.isEmpty())
        h.accountId = IdByCode(dm, QStringLiteral("select ID from jc_zkinfo where zk_mc = ?"), in.account, QStringLiteral("账户"));
    QVector<cs::DocumentLine> lines;
    for (int i = 0; i < in.lines.size(); ++i)
        lines << resolveLine(dm, in.lines[i], i + 1);
    // Opening stock is one document per warehouse, entered line by line: each
    // line rewrites its item's opening line in the line's (or the header's)
    // warehouse. All lines or none.
    if (type == cs::code(cs::DocType::OpeningStock)) {
        int lineId = 0;
        for (const cs::DocumentLine& l : lines)
            lineId = cs::EnterOpeningStock(dm, {l.warehouseId > 0 ? l.warehouseId : h.warehouseId, l.itemId, l.quantity, l.price});
        if (lineId == 0)
            cs::RaiseError(QStringLiteral("没有明细记录不能保存"));
        const int id = cs::Scalar(dm, QStringLiteral("select sub_id from dbjlsub where autoid = ?"), {lineId}).toInt();
        const QString number = numberOf(dm, id);
        guard.commit();
        return IdAndNumber(id, number);
    }
    // No number given: the store keeps a stored document's own number, or
    // draws the next one inside the save, so a refusal gives it back.
    if (in.autoNumber)
        h.number.clear();
    const int id = action == QLatin1String("post") ? cs::SaveAndPostDocument(dm, h, lines) : cs::SaveDocument(dm, h, lines);
    const QString number = numberOf(dm, id);
    guard.commit();
    return IdAndNumber(id, number);
}

class StockDraft : public DocDraft {
public:
    StockDraft(QString action, std::optional<DocumentInput> in, StoredRef stored)
        : action_(std::move(action)), in_(std::move(in)), stored_(std::move(stored))
    {}
    QString run(Tdm& dm) const override { return in_ ? save(dm, action_, *in_) : unpostOrDelete(dm, action_, stored_); }

private:
    QString action_;
    std::optional<DocumentInput> in_; // none: unpost or delete the stored document
    StoredRef stored_;
};

} // namespace

DocDraftPtr ReadStockDraft(const JsonFields& o, const QString& action, const QJsonValue& type)
{
    if (action == QLatin1String("unpost") || action == QLatin1String("delete"))
        return std::make_unique<StockDraft>(action, std::nullopt, ReadStoredRef(o, kHeaderKeys, QStringLiteral("单据")));
    return std::make_unique<StockDraft>(action, readDocument(o, type.toInt()), StoredRef{});
}

} // namespace cli
