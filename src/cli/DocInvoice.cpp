// Invoices on the command line (docs/cli-doc.md): "type" "KP-X" (sales) or
// "KP-C" (purchase), read field by field as the stock documents are, then
// saved through the command of the invoice screens' "保存".
#include "cli/DocKinds.h"

#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/system/CodeLookups.h"
#include "core/trade/InvoiceCommands.h"

#include <optional>
#include "core/inventory/InvoiceArithmetic.h"

namespace cli {
namespace {

const QStringList kHeaderKeys{QStringLiteral("id"),    QStringLiteral("type"),   QStringLiteral("number"), QStringLiteral("date"),
                              QStringLiteral("party"), QStringLiteral("remark"), QStringLiteral("lines")};
const QStringList kLineKeys{QStringLiteral("item"),  QStringLiteral("source"),  QStringLiteral("sourceLine"), QStringLiteral("quantity"),
                            QStringLiteral("price"), QStringLiteral("taxRate"), QStringLiteral("amount"),     QStringLiteral("remark")};
const QStringList kStoredKeys{QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("number")};

// A line as read: the item and the billed document still named by codes.
struct LineInput {
    QString item, source;
    int sourceLine = 0;
    double quantity = 0, taxRate = 0, price = 0;
    std::optional<double> amount;
    QString remark;
};

struct InvoiceInput {
    cs::InvoiceHeader header;
    QString party;
    QVector<LineInput> lines;
};

LineInput readLine(const JsonFields& o, bool sales)
{
    o.allowOnly(kLineKeys);
    LineInput in;
    if (o.has("item"))
        in.item = o.code("item");
    if (o.has("source"))
        in.source = o.code("source");
    in.sourceLine = o.idOf("sourceLine");
    in.quantity = o.number("quantity", 0);
    in.taxRate = o.number("taxRate", 0);
    in.price = o.number("price", 0);
    // As on the screens: only a purchase invoice takes its amount as typed.
    if (o.has("amount")) {
        if (sales)
            o.refuse("amount", QStringLiteral("空(销售开票的开票金额是数量×单价，不能另外指定)"));
        in.amount = o.number("amount", 0);
    }
    in.remark = o.text("remark");
    return in;
}

InvoiceInput readInvoice(const JsonFields& o, bool sales)
{
    o.allowOnly(kHeaderKeys);
    InvoiceInput in;
    cs::InvoiceHeader& h = in.header;
    h.sales = sales;
    h.id = o.idOf("id");
    h.date = o.date("date");
    h.number = o.text("number");
    if (h.number == QLatin1String("auto"))
        h.number.clear();
    if (o.has("party"))
        in.party = o.code("party");
    h.remark = o.text("remark");
    for (const JsonFields& l : o.objects("lines", QStringLiteral("第 %1 行")))
        in.lines << readLine(l, sales);
    return in;
}

cs::InvoiceLine lineOf(Tdm& dm, bool sales, const LineInput& in, int lineNo)
{
    cs::InvoiceLine l;
    l.sourceLineId = in.sourceLine;
    if (l.sourceLineId > 0) {
        const cs::StockLineRef source = cs::StockLineByKey(dm, l.sourceLineId);
        if (source.documentId == 0)
            cs::RaiseError(QStringLiteral("第 %1 行的来源单据明细 sourceLine %2 不存在").arg(lineNo).arg(l.sourceLineId));
        l.itemId = source.itemId;
    }
    if (!in.item.isEmpty())
        l.itemId = Existing(cs::ItemByNumber(dm, in.item).id, QStringLiteral("物品"), in.item);
    if (l.itemId == 0)
        cs::RaiseError(QStringLiteral("第 %1 行缺少物品：给出 item，或给出来源单据明细 sourceLine").arg(lineNo));
    // A delivery or receipt named by its number: its line of this item, the
    // first with something left to invoice.
    if (l.sourceLineId == 0 && !in.source.isEmpty()) {
        l.sourceLineId = cs::LineToInvoice(dm, in.source, l.itemId);
        if (l.sourceLineId == 0)
            cs::RaiseError(QStringLiteral("来源单据 %1 中没有物品 %2").arg(in.source, in.item));
    }
    // Typed in the screens' order: quantity, rate, price, then what was given explicitly.
    cs::ApplyInvoiceEdit(sales, l, cs::InvoiceField::Quantity, in.quantity);
    cs::ApplyInvoiceEdit(sales, l, cs::InvoiceField::TaxRate, in.taxRate);
    cs::ApplyInvoiceEdit(sales, l, cs::InvoiceField::Price, in.price);
    if (in.amount)
        cs::ApplyInvoiceEdit(sales, l, cs::InvoiceField::Amount, *in.amount);
    l.remark = in.remark;
    return l;
}

QString save(Tdm& dm, const InvoiceInput& in)
{
    cs::InvoiceHeader h = in.header;
    if (!in.party.isEmpty())
        h.partyId = DocumentPartyId(dm, in.party);
    QVector<cs::InvoiceLine> lines;
    for (int i = 0; i < in.lines.size(); ++i)
        lines << lineOf(dm, h.sales, in.lines[i], i + 1);
    const int id = cs::SaveInvoice(dm, h, lines);
    return IdAndNumber(id, cs::InvoiceNumber(dm, id));
}

// The invoice named by "id" or "number", deleted.
QString remove(Tdm& dm, const StoredRef& ref)
{
    const int id = ref.id > 0 ? ref.id : cs::InvoiceIdByNumber(dm, ref.number);
    if (id == 0)
        cs::RaiseError(QStringLiteral("开票单 %1 不存在").arg(ref.number));
    const QString stored = cs::InvoiceNumber(dm, id);
    cs::DeleteInvoice(dm, id);
    return IdAndNumber(id, stored);
}

class InvoiceDraft : public DocDraft {
public:
    std::optional<InvoiceInput> input; // none: delete
    StoredRef stored;

    QString run(Tdm& dm) const override { return input ? save(dm, *input) : remove(dm, stored); }
};

} // namespace

DocDraftPtr ReadInvoiceDraft(const JsonFields& o, const QString& action, const QJsonValue& type)
{
    const bool sales = type.toString() == QLatin1String("KP-X");
    if (action == QLatin1String("unpost"))
        cs::RaiseError(QStringLiteral("开票单没有审核状态，不能取消审核；要撤销请删除开票单"));
    auto draft = std::make_unique<InvoiceDraft>();
    if (action == QLatin1String("delete"))
        draft->stored = ReadStoredRef(o, kStoredKeys, QStringLiteral("开票单"));
    else
        draft->input = readInvoice(o, sales);
    return draft;
}

} // namespace cli
