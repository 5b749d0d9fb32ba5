// Stock documents on the command line (docs/cli-doc.md): the JSON is read
// and checked field by field first; then, in one transaction, the codes
// (party dw_no, warehouse ck_no, item wp_no, account name) are looked up,
// each line is typed into the document's draft cell by cell as a clerk types
// it into the screen's grid, and the draft is saved by the screens' own
// command, so the stored lines are the ones the screen would store. The
// number is drawn inside the save: a refusal leaves nothing behind, not even
// a used number.
#include "cli/DocKinds.h"

#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/OpeningStock.h"
#include "core/inventory/DocumentEntry.h"
#include "core/inventory/DraftCommands.h"
#include "core/system/CodeLookups.h"
#include "core/system/tdblink.h"

#include <optional>
#include "core/entities/DocumentTypes.h"

namespace cli {
namespace {

const QStringList kHeaderKeys{QStringLiteral("id"),     QStringLiteral("type"),           QStringLiteral("number"),
                              QStringLiteral("date"),   QStringLiteral("party"),          QStringLiteral("warehouse"),
                              QStringLiteral("paid"),   QStringLiteral("discountAmount"), QStringLiteral("account"),
                              QStringLiteral("remark"), QStringLiteral("maker"),          QStringLiteral("lines")};
const QStringList kLineKeys{QStringLiteral("item"),       QStringLiteral("quantity"),  QStringLiteral("price"),
                            QStringLiteral("priceExTax"), QStringLiteral("taxRate"),   QStringLiteral("warehouse"),
                            QStringLiteral("batch"),      QStringLiteral("remark"),    QStringLiteral("orderLine"),
                            QStringLiteral("deliveryLine")};
// Purchase, other and loss/overflow lines carry a discount factor and take
// an amount (the price follows from it); sales lines a float in percent.
const QStringList kFactorLineKeys = kLineKeys + QStringList{QStringLiteral("discount"), QStringLiteral("amount")};
const QStringList kSalesLineKeys = kLineKeys + QStringList{QStringLiteral("float")};

bool isSales(int type) { return type == cs::code(cs::DocType::SalesDelivery) || type == cs::code(cs::DocType::SalesReturn); }

// A line as read from the JSON: what the clerk types into the grid's cells,
// numbers checked, codes still to look up.
struct LineInput {
    QString item;
    QString warehouse; // "" for the header's
    double quantity = 0;
    std::optional<double> price, priceExTax, taxRate, discount, floatPercent, amount;
    QString batch, remark;
    int orderLine = 0, deliveryLine = 0;
};

struct DocumentInput {
    cs::DocumentHeader header;
    bool autoNumber = false;
    QString party, warehouse, account;
    QVector<LineInput> lines;
};

std::optional<double> nonNegative(const JsonFields& o, const char* key)
{
    return o.has(key) ? std::optional<double>(o.nonNegative(key, 0)) : std::nullopt;
}

LineInput readLine(const JsonFields& o, int type)
{
    const bool sales = isSales(type);
    // The screens give the cost themselves; amounts and discount factors
    // are no cells of the sales grids.
    if (o.has("cost"))
        o.refuse("cost", QStringLiteral("空(成本价由单据得出：采购入库为不含税单价，采购退货和其他入库为单价，其余过账时按移动平均)"));
    if (sales && o.has("discount"))
        o.refuse("discount", QStringLiteral("空(销售单据没有折扣率，给出浮动 float，百分数)"));
    if (sales && o.has("amount"))
        o.refuse("amount", QStringLiteral("空(销售单据的金额是数量×含税单价，不能另外指定)"));
    o.allowOnly(sales ? kSalesLineKeys : kFactorLineKeys);
    LineInput in;
    in.item = o.code("item");
    // 0 may be saved (the screens allow it) but never posted; a negative
    // quantity is a return, which is a document kind of its own.
    if (!o.has("quantity"))
        o.refuse("quantity", QStringLiteral("不小于 0 的数"));
    in.quantity = o.nonNegative("quantity", 0);
    in.price = nonNegative(o, "price");
    in.priceExTax = nonNegative(o, "priceExTax");
    if (in.price && in.priceExTax)
        o.refuse("priceExTax", QStringLiteral("空(已给出含税单价 price，两者只给一个)"));
    in.taxRate = nonNegative(o, "taxRate");
    if (o.has("discount"))
        in.discount = o.positive("discount");
    in.amount = nonNegative(o, "amount");
    if (o.has("float")) {
        in.floatPercent = o.number("float");
        if (*in.floatPercent <= -100)
            o.refuse("float", QStringLiteral("大于 -100 的百分数"));
        if (in.priceExTax)
            o.refuse("float", QStringLiteral("空(浮动作用于单价 price，不含税单价 priceExTax 不带浮动)"));
    }
    in.batch = o.text("batch");
    in.remark = o.text("remark");
    if (o.has("warehouse"))
        in.warehouse = o.code("warehouse");
    in.orderLine = o.idOf("orderLine");
    in.deliveryLine = o.idOf("deliveryLine");
    if (in.deliveryLine > 0 && type != cs::code(cs::DocType::SalesReturn))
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

// A grid row of the line's item with the links the JSON gives; the numbers
// are typed afterwards.
cs::DraftRow rowOf(Tdm& dm, const LineInput& in, int lineNo)
{
    cs::DraftRow row;
    cs::FillRowFromItem(dm, row, DocumentItemId(dm, in.item), false);
    cs::DocumentLine& l = row.line;
    if (!in.warehouse.isEmpty())
        l.warehouseId = WarehouseId(dm, in.warehouse);
    l.batch = in.batch;
    l.remark = in.remark;
    if (in.orderLine > 0) {
        const cs::OrderLineRef order = cs::OrderLineByKey(dm, in.orderLine);
        if (order.orderId == 0)
            cs::RaiseError(QStringLiteral("第 %1 行的订单明细 %2 不存在").arg(lineNo).arg(in.orderLine));
        l.orderLineId = in.orderLine;
        l.orderId = order.orderId;
        l.orderNumber = order.orderNumber;
    }
    // A sales return made from a delivery line names the delivery in the
    // order column and the delivery line in the linked one.
    if (in.deliveryLine > 0) {
        const cs::StockLineRef delivery = cs::StockLineByKey(dm, in.deliveryLine);
        if (delivery.documentId == 0 || delivery.type != cs::code(cs::DocType::SalesDelivery))
            cs::RaiseError(QStringLiteral("第 %1 行的销售明细 %2 不存在").arg(lineNo).arg(in.deliveryLine));
        l.linkedLineId = in.deliveryLine;
        l.orderId = delivery.documentId;
    }
    return row;
}

// The line's cells typed in the grid's order: quantity, tax rate, then the
// discount factor (purchase and other documents) or the float (sales), the
// price including tax or the price excluding tax, and last the amount, from
// which the price follows. Sales lines take the price as the screens'
// "单价", the price before the float.
void typeLine(cs::DocumentDraft& draft, int at, const LineInput& in)
{
    using cs::LineField;
    draft.edit(at, LineField::Quantity, in.quantity);
    if (in.taxRate)
        draft.edit(at, LineField::TaxRate, *in.taxRate);
    if (in.discount)
        draft.edit(at, LineField::Discount, *in.discount);
    if (in.floatPercent)
        draft.edit(at, LineField::Discount, *in.floatPercent);
    if (in.price)
        draft.edit(at, isSales(draft.documentType()) ? LineField::BasePrice : LineField::Price, *in.price);
    if (in.priceExTax)
        draft.edit(at, LineField::PriceExTax, *in.priceExTax);
    if (in.amount)
        draft.edit(at, LineField::Amount, *in.amount);
}

QString unpostOrDelete(Tdm& dm, const QString& action, const StoredRef& ref)
{
    const int id = ref.id > 0 ? ref.id : Existing(cs::StockDocumentByNumber(dm, ref.number), QStringLiteral("单据"), ref.number);
    const QString number = cs::StockDocumentNumber(dm, id);
    if (action == QLatin1String("unpost"))
        cs::UnpostDocumentCommand(dm, id);
    else
        cs::DeleteDocument(dm, id);
    return IdAndNumber(id, number);
}

// Opening stock is one document per warehouse, entered line by line: each
// line rewrites its item's opening line in the line's (or the header's)
// warehouse, as the opening stock screen enters it. All lines or none.
int enterOpeningStock(Tdm& dm, const DocumentInput& in, int headerWarehouse)
{
    int lineId = 0;
    for (const LineInput& l : in.lines) {
        const int warehouse = l.warehouse.isEmpty() ? headerWarehouse : WarehouseId(dm, l.warehouse);
        lineId = cs::EnterOpeningStock(dm, {warehouse, DocumentItemId(dm, l.item), l.quantity, l.price.value_or(0)});
    }
    if (lineId == 0)
        cs::RaiseError(QStringLiteral("没有明细记录不能保存"));
    return cs::StockLineByKey(dm, lineId).documentId;
}

QString save(Tdm& dm, const QString& action, const DocumentInput& in)
{
    const int type = in.header.type;
    cs::TransactionGuard guard(dm);
    cs::DocumentDraft draft(type, cs::CompanyMasks(dm));
    cs::DocumentHeader& h = draft.header;
    h = in.header;
    if (!in.party.isEmpty())
        h.partyId = DocumentPartyId(dm, in.party);
    if (!in.warehouse.isEmpty())
        h.warehouseId = WarehouseId(dm, in.warehouse);
    if (!in.account.isEmpty())
        h.accountId = AccountId(dm, in.account);
    int id = 0;
    if (type == cs::code(cs::DocType::OpeningStock)) {
        id = enterOpeningStock(dm, in, h.warehouseId);
    } else {
        for (int i = 0; i < in.lines.size(); ++i)
            typeLine(draft, draft.appendRow(rowOf(dm, in.lines[i], i + 1)), in.lines[i]);
        // No number given: the store keeps a stored document's own number,
        // or draws the next one inside the save, so a refusal gives it back.
        if (in.autoNumber)
            h.number.clear();
        // The JSON names items by their codes, never by text.
        id = cs::SaveDraft(dm, draft, action == QLatin1String("post"), true);
    }
    const QString number = cs::StockDocumentNumber(dm, id);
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
