// Stock documents on the command line (docs/cli-doc.md): the JSON is read
// and checked field by field first; then, in one transaction, the codes
// (party dw_no, warehouse ck_no, item wp_no, account name) are looked up,
// the number is drawn and the engine's command runs, so a refusal leaves
// nothing behind, not even a used number.
#include "cli/DocKinds.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/frame/Errors.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/DocumentTypes.h"
#include "core/inventory/OpeningStock.h"
#include "core/system/Numbering.h"
#include "core/text/NumberText.h"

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

// The ID of the row whose code column equals `code`; "错误:<what> <code> 不存在" otherwise.
int idByCode(Tdm& dm, const QString& sql, const QString& code, const QString& what)
{
    const QVariant id = cs::Scalar(dm, sql, {code});
    if (!id.isValid())
        cs::RaiseError(QStringLiteral("%1 %2 不存在").arg(what, code));
    return id.toInt();
}

int warehouseId(Tdm& dm, const QString& code)
{
    return idByCode(dm, QStringLiteral("select ID from jc_ckinfo where CK_NO = ?"), code, QStringLiteral("仓库"));
}

// Items are picked among the leaves of the item tree: a category (a row with
// sub-items) holds no stock of its own.
int itemId(Tdm& dm, const QString& code)
{
    QSqlQuery& q = cs::ExecCached(dm, QStringLiteral("select ID, WP_SFXJ from jc_wpinfo where WP_NO = ?"), {code});
    if (!q.next()) {
        q.finish();
        cs::RaiseError(QStringLiteral("物品 %1 不存在").arg(code));
    }
    const int id = q.value(0).toInt();
    const bool category = q.value(1).toString().trimmed() == QLatin1String("*");
    q.finish();
    if (category)
        cs::RaiseError(QStringLiteral("物品 %1 是类别(有下级物品)，不能用在单据上").arg(code));
    return id;
}

cs::DocumentLine resolveLine(Tdm& dm, const LineInput& in, int lineNo)
{
    cs::DocumentLine l = in.line;
    l.itemId = itemId(dm, in.item);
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

// The stored document a JSON object names by "id" or by "number".
int storedId(Tdm& dm, const JsonFields& o)
{
    if (const int id = o.idOf("id"); id > 0)
        return id;
    if (!o.has("number"))
        o.refuse("id", QStringLiteral("单据的 ID，或给出 number"));
    return idByCode(dm, QStringLiteral("select ID from dbjl where djbh = ?"), o.code("number"), QStringLiteral("单据"));
}

QString numberOf(Tdm& dm, int id) { return cs::Scalar(dm, QStringLiteral("select djbh from dbjl where ID = ?"), {id}).toString(); }

} // namespace

DocResult RunStockDocument(Tdm& dm, const QString& action, const JsonFields& o, int type)
{
    if (action == QLatin1String("unpost") || action == QLatin1String("delete")) {
        o.allowOnly(kHeaderKeys);
        const int id = storedId(dm, o);
        const QString number = numberOf(dm, id);
        if (action == QLatin1String("unpost"))
            cs::UnpostDocumentCommand(dm, id);
        else
            cs::DeleteDocument(dm, id);
        return {id, number};
    }
    const DocumentInput in = readDocument(o, type);
    cs::TransactionGuard guard(dm);
    cs::DocumentHeader h = in.header;
    if (!in.party.isEmpty())
        h.partyId = idByCode(dm, QStringLiteral("select ID from jc_dwinfo where dw_no = ?"), in.party, QStringLiteral("单位"));
    if (!in.warehouse.isEmpty())
        h.warehouseId = warehouseId(dm, in.warehouse);
    if (!in.account.isEmpty())
        h.accountId = idByCode(dm, QStringLiteral("select ID from jc_zkinfo where zk_mc = ?"), in.account, QStringLiteral("账户"));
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
        return {id, number};
    }
    // Drawn in the document's own transaction: a refusal below gives it back.
    if (in.autoNumber)
        h.number = NextDocumentNumber(dm, 3, cs::DocumentTypeOf(type).numberKey);
    const int id = action == QLatin1String("post") ? cs::SaveAndPostDocument(dm, h, lines) : cs::SaveDocument(dm, h, lines);
    const QString number = numberOf(dm, id);
    guard.commit();
    return {id, number};
}

} // namespace cli
