#include "cli/DocMoney.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/Errors.h"
#include "core/frame/SharedLookups.h"
#include "core/money/Settlements.h"
#include "core/money/Transfers.h"

#include <QJsonArray>
#include <QLocale>
#include <cmath>
#include <limits>

namespace cli {
namespace {

using cs::DocType;

QString text(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString();
}

// A number given as text or anything else is no amount: NaN lets the
// command refuse it with the field's own message.
double amount(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return 0;
    return v.isDouble() ? v.toDouble() : std::numeric_limits<double>::quiet_NaN();
}

QDate dateOf(const QJsonObject& o)
{
    const QString t = text(o, "date");
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (!t.isEmpty() && !d.isValid())
        cs::RaiseError(QStringLiteral("日期 %1 不是有效的日期（应为 YYYY-MM-DD）").arg(t));
    return d;
}

int idByName(Tdm& dm, const QString& sql, const QString& name, const QString& what)
{
    if (name.isEmpty())
        return 0;
    const QVariant id = cs::Scalar(dm, sql, {name});
    if (!id.isValid())
        cs::RaiseError(QStringLiteral("%1 %2 不存在").arg(what, name));
    return id.toInt();
}

int accountId(Tdm& dm, const QString& name)
{
    return idByName(dm, QStringLiteral("select ID from jc_zkinfo where zk_mc = ? order by ID"), name, QStringLiteral("账户"));
}

QString number(const QJsonObject& o)
{
    const QString n = text(o, "number");
    return n == QLatin1String("auto") ? QString() : n;
}

int storedId(const QJsonObject& o, int byNumber, const QString& given)
{
    if (const int id = o.value(QLatin1String("id")).toInt(); id > 0)
        return id;
    if (byNumber <= 0)
        cs::RaiseError(QStringLiteral("单据 %1 不存在").arg(given));
    return byNumber;
}

QString settlement(Tdm& dm, const QString& action, const QJsonObject& o, int kind)
{
    int id = 0;
    if (action == QLatin1String("unpost") || action == QLatin1String("delete")) {
        id = storedId(o, cs::SettlementIdByNumber(dm, text(o, "number")), text(o, "number"));
        if (action == QLatin1String("delete")) {
            const QString stored = cs::LoadSettlement(dm, id).number;
            cs::DeleteSettlement(dm, id);
            return QStringLiteral("%1 %2").arg(id).arg(stored);
        }
        cs::UnpostSettlement(dm, id);
    } else {
        cs::SettlementDraft d;
        d.id = o.value(QLatin1String("id")).toInt();
        d.kind = kind;
        d.number = number(o);
        d.date = dateOf(o);
        d.partyId = idByName(dm, QStringLiteral("select ID from jc_dwinfo where dw_no = ?"), text(o, "party"), QStringLiteral("单位"));
        d.remark = text(o, "remark");
        d.maker = text(o, "maker");
        d.receiptType = text(o, "receiptType");
        d.advance = o.value(QLatin1String("advance")).toBool();
        d.discount = amount(o, "discountAmount");
        for (const QJsonValue& v : o.value(QLatin1String("lines")).toArray()) {
            const QJsonObject l = v.toObject();
            d.lines << cs::SettlementLine{accountId(dm, text(l, "account")), amount(l, "amount"), text(l, "remark")};
        }
        id = cs::SaveSettlement(dm, d, action == QLatin1String("post"));
    }
    const cs::SettlementDraft stored = cs::LoadSettlement(dm, id);
    // The party's balance after the command, so a script can check it.
    return QStringLiteral("%1 %2 %3")
        .arg(id)
        .arg(stored.number, QString::number(PartyBalance(dm, stored.partyId), 'f', QLocale::FloatingPointShortest));
}

QString transfer(Tdm& dm, const QString& action, const QJsonObject& o)
{
    int id = 0;
    if (action == QLatin1String("unpost") || action == QLatin1String("delete")) {
        id = storedId(o, cs::TransferIdByNumber(dm, text(o, "number")), text(o, "number"));
        if (action == QLatin1String("delete")) {
            const QString stored = cs::LoadTransfer(dm, id).number;
            cs::DeleteTransfer(dm, id);
            return QStringLiteral("%1 %2").arg(id).arg(stored);
        }
        cs::UnpostTransfer(dm, id);
    } else {
        cs::TransferDraft d;
        d.id = o.value(QLatin1String("id")).toInt();
        d.number = number(o);
        d.date = dateOf(o);
        d.maker = text(o, "maker");
        d.remark = text(o, "remark");
        d.amount = amount(o, "amount");
        d.fromAccount = accountId(dm, text(o, "from"));
        d.toAccount = accountId(dm, text(o, "to"));
        id = cs::SaveTransfer(dm, d, action == QLatin1String("post"));
    }
    return QStringLiteral("%1 %2").arg(id).arg(cs::LoadTransfer(dm, id).number);
}

} // namespace

bool RunMoneyDoc(Tdm& dm, const QString& action, const QJsonObject& o, QString* output)
{
    const int kind = o.value(QLatin1String("type")).toInt(-1);
    switch (static_cast<DocType>(kind)) {
    case DocType::Receipt:
    case DocType::Payment: *output = settlement(dm, action, o, kind); return true;
    case DocType::Transfer:
    case DocType::TransferOut:
    case DocType::TransferIn: *output = transfer(dm, action, o); return true;
    default: return false;
    }
}

} // namespace cli
