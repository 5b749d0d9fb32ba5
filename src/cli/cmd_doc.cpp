// cangshu-cli doc save|post|unpost|delete [FILE]: a stock document given as
// JSON (docs/cli-doc.md) run through the same commands the document screens
// use. Codes in the JSON (party dw_no, warehouse ck_no, item wp_no, account
// name) are looked up here; everything else is the engine's.
#include "CliCommand.h"
#include "CliDatabase.h"

#include "db/Schema.h"
#include "db/Sql.h"
#include "db/Tdm.h"
#include "frame/Errors.h"
#include "frame/NumberText.h"
#include "frame/Numbering.h"
#include "inventory/DocumentCommands.h"
#include "inventory/DocumentTypes.h"
#include "inventory/OpeningStock.h"
#include "db/TransactionGuard.h"
#include "frame/DocType.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace cli {
namespace {

const QString kUsageText = QStringLiteral("用法: cangshu-cli doc save|post|unpost|delete [JSON文件，缺省读标准输入] [--db URL]");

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

// The ID of the row whose code column equals `code`; "错误:<what> <code> 不存在" otherwise.
int idByCode(Tdm& dm, const QString& sql, const QString& code, const QString& what)
{
    const QVariant id = cs::Scalar(dm, sql, {code});
    if (!id.isValid())
        cs::RaiseError(QStringLiteral("%1 %2 不存在").arg(what, code));
    return id.toInt();
}

QString text(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString();
}

cs::DocumentLine lineOf(Tdm& dm, int type, const QJsonObject& o)
{
    cs::DocumentLine l;
    l.itemId = idByCode(dm, QStringLiteral("select ID from jc_wpinfo where WP_NO = ?"), text(o, "item"), QStringLiteral("物品"));
    l.quantity = o.value(QLatin1String("quantity")).toDouble();
    l.price = o.value(QLatin1String("price")).toDouble();
    l.taxRate = o.value(QLatin1String("taxRate")).toDouble();
    l.discountFactor = o.value(QLatin1String("discount")).toDouble(1);
    l.priceBeforeDiscount = l.discountFactor != 0 ? cs::RoundHalfAway(l.price / l.discountFactor, 4) : l.price;
    l.priceExTax = cs::RoundHalfAway(l.price / (1 + l.taxRate / 100), 4);
    l.amount = o.contains(QLatin1String("amount")) ? o.value(QLatin1String("amount")).toDouble()
                                                   : cs::RoundHalfAway(l.quantity * l.price, 4);
    // Receipts cost their price excluding tax unless a cost is given; the
    // engine sets the cost of issues, deliveries and returns itself.
    l.costPrice = o.contains(QLatin1String("cost")) ? o.value(QLatin1String("cost")).toDouble() : l.priceExTax;
    l.batch = text(o, "batch");
    l.remark = text(o, "remark");
    if (o.contains(QLatin1String("warehouse")))
        l.warehouseId = idByCode(dm, QStringLiteral("select ID from jc_ckinfo where CK_NO = ?"), text(o, "warehouse"), QStringLiteral("仓库"));
    if (const int orderLine = o.value(QLatin1String("orderLine")).toInt(); orderLine > 0) {
        l.orderLineId = orderLine;
        l.orderId = cs::Scalar(dm, QStringLiteral("select SUB_FID from xs_ddsub where AUTOID = ?"), {orderLine}).toInt();
        l.orderNumber = cs::Scalar(dm, QStringLiteral("select DJBH from xs_dd where ID = ?"), {l.orderId}).toString();
    }
    // A sales return made from a delivery line names the delivery in the
    // order column and the delivery line in the linked one.
    if (const int deliveryLine = o.value(QLatin1String("deliveryLine")).toInt(); deliveryLine > 0 && type == 22) {
        l.linkedLineId = deliveryLine;
        l.orderId = cs::Scalar(dm, QStringLiteral("select sub_id from dbjlsub where autoid = ?"), {deliveryLine}).toInt();
    }
    return l;
}

cs::DocumentHeader headerOf(Tdm& dm, const QJsonObject& o)
{
    cs::DocumentHeader h;
    h.id = o.value(QLatin1String("id")).toInt();
    h.type = o.value(QLatin1String("type")).toInt();
    h.date = QDate::fromString(text(o, "date"), Qt::ISODate);
    h.number = text(o, "number");
    if (h.number.isEmpty() || h.number == QLatin1String("auto"))
        h.number = NextDocumentNumber(dm, 3, cs::DocumentTypeOf(h.type).numberKey);
    if (o.contains(QLatin1String("party")))
        h.partyId = idByCode(dm, QStringLiteral("select ID from jc_dwinfo where dw_no = ?"), text(o, "party"), QStringLiteral("单位"));
    if (o.contains(QLatin1String("warehouse")))
        h.warehouseId = idByCode(dm, QStringLiteral("select ID from jc_ckinfo where CK_NO = ?"), text(o, "warehouse"), QStringLiteral("仓库"));
    if (o.contains(QLatin1String("account")))
        h.accountId = idByCode(dm, QStringLiteral("select ID from jc_zkinfo where zk_mc = ?"), text(o, "account"), QStringLiteral("账户"));
    h.paidNow = o.value(QLatin1String("paid")).toDouble();
    h.discount = o.value(QLatin1String("discountAmount")).toDouble();
    h.remark = text(o, "remark");
    h.maker = text(o, "maker");
    return h;
}

// The stored document a JSON object names by "id" or by "number".
int storedId(Tdm& dm, const QJsonObject& o)
{
    if (const int id = o.value(QLatin1String("id")).toInt(); id > 0)
        return id;
    return idByCode(dm, QStringLiteral("select ID from dbjl where djbh = ?"), text(o, "number"), QStringLiteral("单据"));
}

QString numberOf(Tdm& dm, int id)
{
    return cs::Scalar(dm, QStringLiteral("select djbh from dbjl where ID = ?"), {id}).toString();
}

// Opening stock is one document per warehouse, entered line by line: each
// line rewrites its item's opening line in the line's (or the header's)
// warehouse. All lines or none.
std::pair<int, QString> enterOpeningStock(Tdm& dm, const cs::DocumentHeader& h, const QVector<cs::DocumentLine>& lines)
{
    cs::TransactionGuard guard(dm);
    int lineId = 0;
    for (const cs::DocumentLine& l : lines)
        lineId = cs::EnterOpeningStock(dm, {l.warehouseId > 0 ? l.warehouseId : h.warehouseId, l.itemId, l.quantity, l.price});
    if (lineId == 0)
        cs::RaiseError(QStringLiteral("没有明细记录不能保存"));
    guard.commit();
    const int id = cs::Scalar(dm, QStringLiteral("select sub_id from dbjlsub where autoid = ?"), {lineId}).toInt();
    return {id, numberOf(dm, id)};
}

// Runs the action; returns the document's ID and number.
std::pair<int, QString> run(Tdm& dm, const QString& action, const QJsonObject& o)
{
    if (action == QLatin1String("unpost") || action == QLatin1String("delete")) {
        const int id = storedId(dm, o);
        const QString number = numberOf(dm, id);
        if (action == QLatin1String("unpost"))
            cs::UnpostDocumentCommand(dm, id);
        else
            cs::DeleteDocument(dm, id);
        return {id, number};
    }
    const cs::DocumentHeader h = headerOf(dm, o);
    QVector<cs::DocumentLine> lines;
    for (const QJsonValue& v : o.value(QLatin1String("lines")).toArray())
        lines << lineOf(dm, h.type, v.toObject());
    if (h.type == cs::code(cs::DocType::OpeningStock))
        return enterOpeningStock(dm, h, lines);
    const int id = action == QLatin1String("post") ? cs::SaveAndPostDocument(dm, h, lines) : cs::SaveDocument(dm, h, lines);
    return {id, numberOf(dm, id)};
}

} // namespace

int RunDoc(const QStringList& arguments)
{
    QStringList args = arguments;
    cs::ConnectionConfig config;
    if (!TakeDatabaseOption(args, &config))
        return kUsage;
    const QStringList actions{QStringLiteral("save"), QStringLiteral("post"), QStringLiteral("unpost"), QStringLiteral("delete")};
    if (args.isEmpty() || args.size() > 2 || !actions.contains(args[0])) {
        Err(kUsageText);
        return kUsage;
    }
    try {
        QJsonParseError parseError;
        const QJsonDocument json = QJsonDocument::fromJson(readInput(args), &parseError);
        if (!json.isObject()) {
            Err(QStringLiteral("JSON 有误: %1").arg(parseError.errorString()));
            return kUsage;
        }
        auto dm = cs::OpenCompany(config);
        const auto [id, number] = run(*dm, args[0], json.object());
        Out(QStringLiteral("%1 %2").arg(id).arg(number));
    } catch (const cs::Error& e) {
        Err(e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
