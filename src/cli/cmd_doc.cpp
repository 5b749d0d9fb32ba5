// cangshu-cli doc save|post|unpost|delete [FILE]: a document given as JSON
// (docs/cli-doc.md) run through the same commands the document screens use.
// The document's "type" picks its kind from the table below; each kind's
// runner reads its own fields (JsonFields) and calls the engine.
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"
#include "cli/DocInvoice.h"
#include "cli/DocKinds.h"
#include "cli/DocMoney.h"
#include "cli/DocOrder.h"

#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/frame/Errors.h"

#include <QFile>
#include <cstdio>

namespace cli {
namespace {

const QString kUsageText
    = QStringLiteral("用法: cangshu-cli doc save|post|unpost|delete|approve|unapprove [JSON文件，缺省读标准输入] [--db URL]");

// The kinds the command takes, in the order the list of kinds shows them.
const QVector<DocKind>& kinds()
{
    using cs::DocType;
    static const QVector<DocKind> table = {
        {DocType::OpeningStock, "物品初始", RunStockDocument},     {DocType::PurchaseReceipt, "采购入库单", RunStockDocument},
        {DocType::PurchaseReturn, "采购退货单", RunStockDocument}, {DocType::OtherReceipt, "其他入库单", RunStockDocument},
        {DocType::SalesDelivery, "销售出库单", RunStockDocument},  {DocType::SalesReturn, "销售退货单", RunStockDocument},
        {DocType::OtherIssue, "其他出库单", RunStockDocument},     {DocType::Loss, "报损单", RunStockDocument},
        {DocType::Overflow, "报溢单", RunStockDocument},
    };
    return table;
}

QByteArray readInput(const QStringList& args)
{
    if (args.size() < 2 || args[1] == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return {};
        return in.readAll();
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly))
        cs::RaiseError(QStringLiteral("不能读取文件 %1").arg(args[1]));
    return file.readAll();
}

bool isMoneyKind(const QJsonValue& type)
{
    using cs::DocType;
    if (!type.isDouble())
        return false;
    for (DocType t : {DocType::Receipt, DocType::Payment, DocType::Transfer, DocType::TransferOut, DocType::TransferIn})
        if (type.toDouble() == cs::code(t))
            return true;
    return false;
}

// The kind "type" names. Unpost and delete find a stock document by its ID
// or number without one.
const DocKind& kindOf(const JsonFields& doc, const QString& action)
{
    if (!doc.has("type") && (action == QLatin1String("unpost") || action == QLatin1String("delete")))
        return kinds().front();
    QStringList listed;
    for (const DocKind& k : kinds())
        listed << QStringLiteral("%1 %2").arg(cs::code(k.type)).arg(QString::fromUtf8(k.caption));
    listed << QStringLiteral("%1 收款单").arg(cs::code(cs::DocType::Receipt))
           << QStringLiteral("%1 付款单").arg(cs::code(cs::DocType::Payment))
           << QStringLiteral("%1 提现或转账").arg(cs::code(cs::DocType::Transfer));
    listed << QStringLiteral("\"KP-X\" 销售开票") << QStringLiteral("\"KP-C\" 采购开票");
    listed << QStringLiteral("1 销售订单") << QStringLiteral("2 采购订单");
    const QString expected = QStringLiteral("单据类型之一: ") + listed.join(QStringLiteral(", "));
    // Only a JSON number that is one of the codes: "21", 21.5 and 63 are refused alike.
    const QJsonValue v = doc.raw("type");
    for (const DocKind& k : kinds())
        if (v.isDouble() && v.toDouble() == cs::code(k.type))
            return k;
    doc.refuse("type", expected);
}

} // namespace

int RunDoc(const QStringList& arguments)
{
    QStringList args = arguments;
    cs::ConnectionConfig config;
    if (!TakeDatabaseOption(args, &config))
        return kUsage;
    const QStringList actions{QStringLiteral("save"),   QStringLiteral("post"),    QStringLiteral("unpost"),
                              QStringLiteral("delete"), QStringLiteral("approve"), QStringLiteral("unapprove")};
    if (args.isEmpty() || args.size() > 2 || !actions.contains(args[0])) {
        Err(kUsageText);
        return kUsage;
    }
    try {
        const JsonFields doc = ParseDocument(readInput(args));
        // Invoices name their kind by text ("KP-X", "KP-C") and read their own fields.
        if (IsInvoiceJson(doc.object())) {
            auto dm = cs::OpenCompany(config);
            const auto [id, number] = RunInvoiceDoc(*dm, args[0], doc.object());
            Out(QStringLiteral("%1 %2").arg(id).arg(number));
            return kOk;
        }
        // Receipts, payments and transfers read their own fields and print the party's balance too.
        if (isMoneyKind(doc.raw("type"))) {
            auto dm = cs::OpenCompany(config);
            QString line;
            RunMoneyDoc(*dm, args[0], doc.object(), &line);
            Out(line);
            return kOk;
        }
        // Orders: their own fields, and "approve"/"unapprove" besides the four actions.
        if (IsOrderKind(doc.raw("type"))) {
            auto dm = cs::OpenCompany(config);
            Out(RunOrderDoc(*dm, args[0], doc));
            return kOk;
        }
        if (args[0] == QLatin1String("approve") || args[0] == QLatin1String("unapprove"))
            doc.refuse("type", QStringLiteral("订单类型(1 销售订单, 2 采购订单): %1 只用于订单").arg(args[0]));
        const DocKind& kind = kindOf(doc, args[0]);
        auto dm = cs::OpenCompany(config);
        const DocResult done = kind.run(*dm, args[0], doc, cs::code(kind.type));
        Out(QStringLiteral("%1 %2").arg(done.id).arg(done.number));
    } catch (const InputError& e) {
        Err(e.text);
        return kUsage;
    } catch (const cs::Error& e) {
        Err(e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
