#include "cli/DocInvoice.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/Errors.h"
#include "core/trade/InvoiceArithmetic.h"
#include "core/trade/InvoiceCommands.h"

#include <QJsonArray>

namespace cli {
namespace {

const QString kSales = QStringLiteral("KP-X");
const QString kPurchase = QStringLiteral("KP-C");

QString text(const QJsonObject& o, const char* key, const QString& field)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isString())
        cs::RaiseError(QStringLiteral("%1必须是文字").arg(field));
    return v.toString();
}

// A number field; `fallback` when the key is missing.
double number(const QJsonObject& o, const char* key, const QString& field, double fallback = 0)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    if (!v.isDouble())
        cs::RaiseError(QStringLiteral("%1必须是数字").arg(field));
    return v.toDouble();
}

int key(const QJsonObject& o, const char* name, const QString& field)
{
    const double v = number(o, name, field);
    if (v < 0 || v != double(int(v)))
        cs::RaiseError(QStringLiteral("%1必须是正整数").arg(field));
    return int(v);
}

int idByCode(Tdm& dm, const QString& sql, const QString& code, const QString& what)
{
    const QVariant id = cs::Scalar(dm, sql, {code});
    if (!id.isValid())
        cs::RaiseError(QStringLiteral("%1 %2 不存在").arg(what, code));
    return id.toInt();
}

cs::InvoiceLine lineOf(Tdm& dm, bool sales, const QJsonObject& o)
{
    cs::InvoiceLine l;
    l.sourceLineId = key(o, "sourceLine", QStringLiteral("来源单据明细"));
    const QString item = text(o, "item", QStringLiteral("物品编号"));
    if (!item.isEmpty())
        l.itemId = idByCode(dm, QStringLiteral("select ID from jc_wpinfo where WP_NO = ?"), item, QStringLiteral("物品"));
    else if (l.sourceLineId > 0)
        l.itemId = cs::Scalar(dm, QStringLiteral("select sub_wpid from dbjlsub where autoid = ?"), {l.sourceLineId}).toInt();
    if (l.itemId == 0)
        cs::RaiseError(QStringLiteral("物品编号不能为空"));
    // A delivery or receipt named by its number: its line of this item, the
    // first with something left to invoice.
    const QString source = text(o, "source", QStringLiteral("来源单据"));
    if (l.sourceLineId == 0 && !source.isEmpty()) {
        l.sourceLineId = cs::Scalar(dm,
                                    QStringLiteral("select s.autoid from dbjlsub s join dbjl d on d.ID = s.sub_id"
                                                   " where d.djbh = ? and s.sub_wpid = ? order by"
                                                   " case when s.sub_wpsl - coalesce(s.sub_kpsl, 0) > 0 then 0 else 1 end,"
                                                   " s.sub_xh1, s.autoid"),
                                    {source, l.itemId})
                             .toInt();
        if (l.sourceLineId == 0)
            cs::RaiseError(QStringLiteral("来源单据 %1 中没有物品 %2").arg(source, item));
    }
    // Typed in the screens' order: quantity, rate, price, then what was given explicitly.
    cs::ApplyInvoiceEdit(sales, l, cs::InvoiceField::Quantity, number(o, "quantity", QStringLiteral("开票数量")));
    cs::ApplyInvoiceEdit(sales, l, cs::InvoiceField::TaxRate, number(o, "taxRate", QStringLiteral("税率(%)")));
    cs::ApplyInvoiceEdit(sales, l, cs::InvoiceField::Price, number(o, "price", QStringLiteral("开票单价")));
    if (o.contains(QLatin1String("amount"))) {
        // As on the screens: only a purchase invoice takes its amount as typed.
        if (sales)
            cs::RaiseError(QStringLiteral("销售开票的开票金额是数量×单价，不能另外指定"));
        cs::ApplyInvoiceEdit(sales, l, cs::InvoiceField::Amount, number(o, "amount", QStringLiteral("开票金额")));
    }
    l.remark = text(o, "remark", QStringLiteral("明细备注"));
    return l;
}

cs::InvoiceHeader headerOf(Tdm& dm, bool sales, const QJsonObject& o)
{
    cs::InvoiceHeader h;
    h.sales = sales;
    h.id = key(o, "id", QStringLiteral("单据ID"));
    const QString date = text(o, "date", QStringLiteral("开票日期"));
    h.date = QDate::fromString(date, Qt::ISODate);
    if (!date.isEmpty() && (!h.date.isValid() || h.date.toString(Qt::ISODate) != date))
        cs::RaiseError(QStringLiteral("开票日期 %1 不是有效的日期（应为 YYYY-MM-DD）").arg(date));
    h.number = text(o, "number", QStringLiteral("单据编号"));
    if (h.number == QLatin1String("auto"))
        h.number.clear();
    const QString party = text(o, "party", QStringLiteral("单位编号"));
    if (!party.isEmpty())
        h.partyId = idByCode(dm, QStringLiteral("select ID from jc_dwinfo where dw_no = ?"), party, QStringLiteral("单位"));
    h.remark = text(o, "remark", QStringLiteral("备注"));
    return h;
}

int storedId(Tdm& dm, const QJsonObject& o)
{
    if (const int id = key(o, "id", QStringLiteral("单据ID")); id > 0)
        return id;
    const QString number = text(o, "number", QStringLiteral("单据编号"));
    const int id = cs::InvoiceIdByNumber(dm, number);
    if (id == 0)
        cs::RaiseError(QStringLiteral("开票单 %1 不存在").arg(number));
    return id;
}

QString numberOf(Tdm& dm, int id) { return cs::Scalar(dm, QStringLiteral("select djbh from KP where ID = ?"), {id}).toString(); }

} // namespace

bool IsInvoiceJson(const QJsonObject& o)
{
    const QJsonValue type = o.value(QLatin1String("type"));
    return type.isString() && type.toString().startsWith(QLatin1String("KP"));
}

std::pair<int, QString> RunInvoiceDoc(Tdm& dm, const QString& action, const QJsonObject& o)
{
    const QString type = o.value(QLatin1String("type")).toString();
    if (type != kSales && type != kPurchase)
        cs::RaiseError(QStringLiteral("开票单类型 %1 无效，应为 KP-X（销售开票）或 KP-C（采购开票）").arg(type));
    const bool sales = type == kSales;
    if (action == QLatin1String("unpost"))
        cs::RaiseError(QStringLiteral("开票单没有审核状态，不能取消审核；要撤销请删除开票单"));
    if (action == QLatin1String("delete")) {
        const int id = storedId(dm, o);
        const QString number = numberOf(dm, id);
        cs::DeleteInvoice(dm, id);
        return {id, number};
    }
    const cs::InvoiceHeader h = headerOf(dm, sales, o);
    QVector<cs::InvoiceLine> lines;
    const QJsonValue rows = o.value(QLatin1String("lines"));
    if (!rows.isUndefined() && !rows.isArray())
        cs::RaiseError(QStringLiteral("lines 必须是数组"));
    for (const QJsonValue& v : rows.toArray()) {
        if (!v.isObject())
            cs::RaiseError(QStringLiteral("lines 的每一项必须是对象"));
        lines << lineOf(dm, sales, v.toObject());
    }
    const int id = cs::SaveInvoice(dm, h, lines);
    return {id, numberOf(dm, id)};
}

} // namespace cli
