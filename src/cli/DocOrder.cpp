// Orders on the command line (docs/cli-doc.md). Every field is read and
// checked first, against what its column holds as the company database
// declares it; then, in one transaction, the codes are looked up and the
// rows are filled and priced as the order grid fills them (the same draft
// arithmetic), so what is stored is what the screen would store. A refusal
// writes nothing, not even an order number.
#include "cli/DocKinds.h"

#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TXS_DD.h"
#include "core/entities/TXS_DDSUB.h"
#include "core/entities/ValueLimits.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/inventory/DocumentEntry.h"
#include "core/system/CodeLookups.h"
#include "core/system/tdblink.h"
#include "core/trade/OrderDraft.h"
#include "core/trade/OrderSave.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace cli {
namespace {

using cs::OrderKind;

const QStringList kSalesKeys{QStringLiteral("id"),        QStringLiteral("type"),     QStringLiteral("number"),
                             QStringLiteral("date"),      QStringLiteral("dueDate"),  QStringLiteral("party"),
                             QStringLiteral("warehouse"), QStringLiteral("currency"), QStringLiteral("customerOrder"),
                             QStringLiteral("remark"),    QStringLiteral("maker"),    QStringLiteral("lines")};
const QStringList kPurchaseKeys{QStringLiteral("id"),      QStringLiteral("type"),  QStringLiteral("number"),    QStringLiteral("date"),
                                QStringLiteral("dueDate"), QStringLiteral("party"), QStringLiteral("warehouse"), QStringLiteral("remark"),
                                QStringLiteral("maker"),   QStringLiteral("lines")};
const QStringList kSalesLineKeys{QStringLiteral("line"),  QStringLiteral("item"),          QStringLiteral("quantity"),
                                 QStringLiteral("price"), QStringLiteral("taxRate"),       QStringLiteral("remark"),
                                 QStringLiteral("batch"), QStringLiteral("customerPartNo")};
const QStringList kPurchaseLineKeys = kSalesLineKeys + QStringList{QStringLiteral("amount"), QStringLiteral("mrp")};
const QStringList kStoredKeys{QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("number")};

OrderKind kindOf(const QJsonValue& type) { return type.toInt() == cs::code(OrderKind::Sales) ? OrderKind::Sales : OrderKind::Purchase; }

QString captionOf(OrderKind kind) { return kind == OrderKind::Sales ? QStringLiteral("销售订单") : QStringLiteral("采购订单"); }

// What a column holds, as the company database declares it; without a
// company (the first reading, before one is opened) any text and the
// numbers of numeric(18,4).
class ColumnLimits {
public:
    ColumnLimits() = default;
    ColumnLimits(Tdm& dm, const cs::TableDef& def) : def_(&def), declared_(&cs::DeclaredColumnsOf(dm, def)) {}
    int length(const char* column) const { return at(column).length; }
    // numeric(p,s) holds |x| < 10^(p−s).
    double below(const char* column) const
    {
        const cs::DeclaredColumn& c = at(column);
        return c.precision > 0 ? cs::NumericLimit(c.precision, c.scale) : cs::NumericLimit(18, 4);
    }

private:
    const cs::DeclaredColumn& at(const char* column) const
    {
        static const cs::DeclaredColumn unknown;
        return def_ ? declared_->columns[def_->indexOf(QLatin1String(column))] : unknown;
    }
    const cs::TableDef* def_ = nullptr;
    const cs::DeclaredColumns* declared_ = nullptr;
};

// A line as read from the JSON: numbers checked, the item code still to look up.
struct LineInput {
    int autoid = 0; // "line": a stored line of the order to save again
    QString item;
    double quantity = 0, price = 0, taxRate = 0;
    std::optional<double> amount;
    QString remark, batch, customerPartNo;
    bool mrp = false;
    QString itemField; // "第 2 行的 item", for the refusal of an unknown code
};

struct OrderInput {
    cs::OrderHeader header;
    bool autoNumber = false;
    QString party, partyField, warehouse;
    QVector<LineInput> lines;
};

LineInput readLine(const JsonFields& o, OrderKind kind, const ColumnLimits& limits)
{
    o.allowOnly(kind == OrderKind::Sales ? kSalesLineKeys : kPurchaseLineKeys);
    LineInput in;
    in.autoid = o.idOf("line");
    in.item = o.code("item");
    in.itemField = o.name("item");
    if (!o.has("quantity"))
        o.refuse("quantity", QStringLiteral("不小于 0 的数"));
    in.quantity = o.nonNegative("quantity", 0, limits.below("SUB_DDSL"));
    in.price = o.nonNegative("price", 0, limits.below("SUB_WPDJ"));
    in.taxRate = o.nonNegative("taxRate", 0, cs::kTaxRateLimit);
    if (o.has("amount"))
        in.amount = o.nonNegative("amount", 0, limits.below("SUB_DDJE"));
    in.remark = o.text("remark", limits.length("SUB_BZ"));
    in.batch = o.text("batch", limits.length("sub_ph"));
    in.customerPartNo = o.text("customerPartNo", limits.length("sub_xflh"));
    in.mrp = o.flag("mrp");
    return in;
}

OrderInput readOrder(const JsonFields& o, OrderKind kind, const ColumnLimits& header, const ColumnLimits& line)
{
    const bool sales = kind == OrderKind::Sales;
    o.allowOnly(sales ? kSalesKeys : kPurchaseKeys);
    OrderInput in;
    cs::OrderHeader& h = in.header;
    h.id = o.idOf("id");
    h.type = cs::code(kind);
    h.date = o.date("date");
    // Left out, the order's own rule refuses it ("交货日期不能为空").
    if (o.has("dueDate"))
        h.dueDate = o.date("dueDate");
    h.number = o.text("number", header.length("DJBH"));
    in.autoNumber = h.number.isEmpty() || h.number == QLatin1String("auto");
    if (o.has("party")) {
        in.party = o.code("party");
        in.partyField = o.name("party");
    }
    if (o.has("warehouse"))
        in.warehouse = o.code("warehouse");
    // A new sales order is in "RMB" unless it says otherwise, as the screen prepares it.
    h.currency = sales ? (o.has("currency") ? o.text("currency", header.length("bbfh")) : QStringLiteral("RMB")) : QString();
    h.customerOrderNo = o.text("customerOrder", header.length("khddh"));
    h.remark = o.text("remark", header.length("BZ"));
    h.maker = o.text("maker", header.length("ZDR"));
    for (const JsonFields& l : o.objects("lines", QStringLiteral("第 %1 行")))
        in.lines << readLine(l, kind, line);
    return in;
}

// `id` found for `code`; "错误:<field>: 没有编号为 <code> 的<what>" when it is 0.
int found(int id, const QString& code, const QString& field, const QString& what)
{
    if (id == 0)
        cs::RaiseError(QStringLiteral("%1: 没有编号为 %2 的%3").arg(field, code, what));
    return id;
}

// Orders take items, never categories (a node with sub-items).
int itemId(Tdm& dm, const LineInput& in)
{
    const cs::CodedRow item = cs::ItemByNumber(dm, in.item);
    found(item.id, in.item, in.itemField, QStringLiteral("物品"));
    if (item.category)
        cs::RaiseError(QStringLiteral("%1: 物品 %2 是类别(有下级物品)，不能用在订单上").arg(in.itemField, in.item));
    return item.id;
}

// The stored order the JSON names by "id" or "number", of the JSON's kind.
int storedOrderId(Tdm& dm, const StoredRef& ref, OrderKind kind)
{
    int id = ref.id;
    if (id == 0)
        id = found(cs::OrderByNumber(dm, ref.number, cs::code(kind)), ref.number, QStringLiteral("number"), captionOf(kind));
    const int type = cs::OrderType(dm, id);
    if (type == 0)
        cs::RaiseError(QStringLiteral("订单 %1 不存在").arg(id));
    if (type != cs::code(kind))
        cs::RaiseError(QStringLiteral("订单 %1 不是%2").arg(id).arg(captionOf(kind)));
    return id;
}

QString printed(Tdm& dm, int id, bool withLines)
{
    const cs::StoredOrder stored = cs::LoadOrder(dm, id);
    QString out = QStringLiteral("%1 %2").arg(id).arg(stored.header.number);
    if (withLines)
        for (const cs::OrderLine& l : stored.lines)
            out += QStringLiteral(" %1").arg(l.autoid);
    return out;
}

// The rows as the order grid holds them after the user typed them: item
// texts from the item, then rate, quantity, price and (purchase) amount
// through the grid's arithmetic.
cs::DocumentDraft draftOf(Tdm& dm, const OrderInput& in, const cs::StoredOrder& stored, OrderKind kind)
{
    QHash<int, cs::OrderLine> storedLines;
    for (const cs::OrderLine& l : stored.lines)
        storedLines.insert(l.autoid, l);
    QSet<int> named;
    cs::DocumentDraft draft(cs::code(kind), {tdblink::of(dm).priceMask(), tdblink::of(dm).amountMask()});
    draft.header = cs::DraftHeaderOf(in.header);
    for (int r = 0; r < in.lines.size(); ++r) {
        const LineInput& l = in.lines[r];
        cs::DraftRow row;
        cs::FillRowFromItem(dm, row, itemId(dm, l), false);
        if (l.autoid > 0) {
            if (!storedLines.contains(l.autoid))
                cs::RaiseError(QStringLiteral("第 %1 行的 line: %2 不是这张订单的明细").arg(r + 1).arg(l.autoid));
            if (named.contains(l.autoid))
                cs::RaiseError(QStringLiteral("第 %1 行的 line: 明细 %2 在前面已经给出").arg(r + 1).arg(l.autoid));
            named.insert(l.autoid);
            row.line.autoid = l.autoid;
            row.production = storedLines.value(l.autoid).production;
        }
        row.line.discountFactor = 1;
        row.line.remark = l.remark;
        row.line.batch = l.batch;
        row.line.customerPartNo = l.customerPartNo;
        row.mrp = l.mrp;
        const int at = draft.appendRow(row);
        draft.edit(at, cs::LineField::TaxRate, l.taxRate);
        draft.edit(at, cs::LineField::Quantity, l.quantity);
        draft.edit(at, cs::LineField::Price, l.price);
        if (l.amount)
            draft.edit(at, cs::LineField::Amount, *l.amount);
        // A quantity entered on a new sales order proposes what to produce.
        if (kind == OrderKind::Sales && in.header.id <= 0)
            draft.editRow(at).production = cs::ProductionQuantity(dm, row.line.itemId, l.quantity);
    }
    return draft;
}

QString save(Tdm& dm, const JsonFields& o, OrderKind kind, bool approve)
{
    // Read again against the columns the company declares.
    const OrderInput in = readOrder(o, kind, ColumnLimits(dm, TXS_DD::Def()), ColumnLimits(dm, TXS_DDSUB::Def()));
    // As the order screens refuse an empty grid, before anything is written.
    if (in.lines.isEmpty())
        throw cs::Error(kind == OrderKind::Sales ? QStringLiteral("明细记录不能为空!!!") : QStringLiteral("明细记录不能为空"));
    cs::TransactionGuard guard(dm);
    cs::OrderHeader h = in.header;
    cs::StoredOrder stored;
    if (h.id > 0) {
        storedOrderId(dm, StoredRef{h.id, {}}, kind);
        stored = cs::LoadOrder(dm, h.id);
        h.approver = stored.header.approver;
        if (in.autoNumber)
            h.number = stored.header.number;
    } else if (in.autoNumber) {
        h.number.clear(); // drawn by the save, inside this transaction
    }
    if (!in.party.isEmpty())
        h.partyId = found(cs::PartyByNumber(dm, in.party).id, in.party, in.partyField, QStringLiteral("单位"));
    if (!in.warehouse.isEmpty())
        h.warehouseId = found(cs::WarehouseByNumber(dm, in.warehouse), in.warehouse, QStringLiteral("warehouse"), QStringLiteral("仓库"));
    const cs::DocumentDraft draft = draftOf(dm, in, stored, kind);

    // Stored lines the JSON no longer lists go as "删除行" removes them.
    QSet<int> listed;
    for (const LineInput& l : in.lines)
        listed.insert(l.autoid);
    for (const cs::OrderLine& l : stored.lines)
        if (!listed.contains(l.autoid))
            cs::DeleteOrderLine(dm, l.autoid);

    const int id = cs::SaveOrderRows(dm, h, cs::OrderLinesOf(draft, stored), cs::OrderRowItemsOf(draft),
                                     approve ? cs::AfterSave::Approve : cs::AfterSave::Keep, tdblink::of(dm).option(22));
    const QString line = printed(dm, id, true);
    guard.commit();
    return line;
}

class OrderDraft : public DocDraft {
public:
    QString action;
    OrderKind kind = OrderKind::Sales;
    JsonFields doc;   // read again with the company's column limits
    StoredRef stored; // approve, unapprove, delete

    QString run(Tdm& dm) const override
    {
        if (action == QLatin1String("save") || action == QLatin1String("post"))
            return save(dm, doc, kind, action == QLatin1String("post"));
        const int id = storedOrderId(dm, stored, kind);
        const QString line = printed(dm, id, false);
        if (action == QLatin1String("approve"))
            cs::ApproveOrder(dm, id);
        else if (action == QLatin1String("unapprove") || action == QLatin1String("unpost"))
            cs::UnapproveOrder(dm, id);
        else
            cs::DeleteOrder(dm, id);
        return line;
    }
};

} // namespace

DocDraftPtr ReadOrderDraft(const JsonFields& o, const QString& action, const QJsonValue& type)
{
    const OrderKind kind = kindOf(type);
    auto draft = std::make_unique<OrderDraft>();
    draft->action = action;
    draft->kind = kind;
    draft->doc = o;
    if (action == QLatin1String("save") || action == QLatin1String("post"))
        readOrder(o, kind, ColumnLimits(), ColumnLimits());
    else
        draft->stored = ReadStoredRef(o, kStoredKeys, QStringLiteral("订单"));
    return draft;
}

} // namespace cli
