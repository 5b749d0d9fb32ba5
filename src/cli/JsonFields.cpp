/*
 * Wraps one JSON object together with a label for where it sits in the document, and reads its
 * fields one at a time as checked values. Any field of the wrong shape is refused with an
 * InputError, so a reader never returns a bad value. Most readers give a default when the key is
 * absent. objects() hands out a labelled wrapper for each element of an array, so messages about
 * nested fields name their row. ParseDocument is where a whole document enters.
 */
#include "cli/JsonFields.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace cli {

// Every refusal goes through here and throws, so code after a refuse() call never runs on bad
// input.
void RaiseInputError(const QString& text) { throw InputError{QStringLiteral("JSON 有误: ") + text}; }

JsonFields::JsonFields(QJsonObject object, QString where) : object_(std::move(object)), where_(std::move(where)) {}

QString JsonFields::name(const char* key) const
{
    // Top-level keys appear bare; inside a line they read like "第 2 行的 item", because objects()
    // sets where_ to "第 2 行".
    return where_.isEmpty() ? QString::fromLatin1(key) : QStringLiteral("%1的 %2").arg(where_, QLatin1String(key));
}

QString JsonFields::describe(const QJsonValue& v) const
{
    switch (v.type()) {
    case QJsonValue::String: return QStringLiteral("文本 \"%1\"").arg(v.toString());
    // Fifteen significant digits, so 0.1 is echoed as 0.1 and not as binary noise.
    case QJsonValue::Double: return QStringLiteral("数 %1").arg(QString::number(v.toDouble(), 'g', 15));
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Array: return QStringLiteral("数组");
    case QJsonValue::Object: return QStringLiteral("对象");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("空");
}

void JsonFields::refuse(const char* key, const QString& expected) const
{
    const QJsonValue v = value(key);
    // A missing key and a present key of the wrong kind get different messages.
    if (v.isUndefined())
        RaiseInputError(QStringLiteral("缺少 %1，应为%2").arg(name(key), expected));
    RaiseInputError(QStringLiteral("%1 应为%2，而不是%3").arg(name(key), expected, describe(v)));
}

void JsonFields::allowOnly(const QStringList& known) const
{
    // Stops at the first unknown key and lists every allowed one.
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!known.contains(it.key()))
            RaiseInputError(
                QStringLiteral("%1 不认识，可用的键: %2").arg(name(it.key().toUtf8().constData()), known.join(QStringLiteral(", "))));
}

std::optional<double> JsonFields::number(const char* key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined())
        return std::nullopt;
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        refuse(key, QStringLiteral("数"));
    return v.toDouble();
}

double JsonFields::number(const char* key, double fallback) const { return number(key).value_or(fallback); }

double JsonFields::positive(const char* key) const
{
    const auto v = number(key);
    // A missing key is refused here too; the overload below calls this only when the key is
    // present.
    if (!v || *v <= 0)
        refuse(key, QStringLiteral("大于 0 的数"));
    return *v;
}

double JsonFields::positive(const char* key, double fallback) const { return has(key) ? positive(key) : fallback; }

double JsonFields::nonNegative(const char* key, double fallback) const
{
    const auto v = number(key);
    // The fallback stands in for a missing key and is not checked.
    if (v && *v < 0)
        refuse(key, QStringLiteral("不小于 0 的数"));
    return v.value_or(fallback);
}

double JsonFields::nonNegative(const char* key, double fallback, double limit) const
{
    const double v = nonNegative(key, fallback);
    // The limit is exclusive and applies to the fallback as well; with a limit of 1e14, a value of
    // exactly 1e14 is refused.
    if (v >= limit)
        refuse(key, QStringLiteral("不小于 0 且小于 %1 的数").arg(QString::number(limit, 'f', 0)));
    return v;
}

int JsonFields::whole(const char* key) const
{
    const QJsonValue v = value(key);
    const double d = v.toDouble();
    // A missing key is refused, because an undefined value is not a double; 2.5 and anything
    // beyond int range fail as well.
    if (!v.isDouble() || d != std::floor(d) || std::fabs(d) > std::numeric_limits<int>::max())
        refuse(key, QStringLiteral("整数"));
    return int(d);
}

int JsonFields::idOf(const char* key) const
{
    // An absent id reads as 0, meaning "none"; a given id must be at least 1.
    if (!has(key))
        return 0;
    const int v = whole(key);
    if (v < 1)
        refuse(key, QStringLiteral("正整数"));
    return v;
}

QString JsonFields::text(const char* key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined())
        return {};
    if (!v.isString())
        refuse(key, QStringLiteral("文本"));
    return v.toString();
}

QString JsonFields::text(const char* key, int maxLength) const
{
    const QString v = text(key);
    // Characters as the column counts them: a character outside the BMP is one.
    if (maxLength > 0 && v.toUcs4().size() > maxLength)
        refuse(key, QStringLiteral("至多 %1 个字的文本").arg(maxLength));
    return v;
}

bool JsonFields::flag(const char* key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined())
        return false;
    if (!v.isBool())
        refuse(key, QStringLiteral("布尔值(true 或 false)"));
    return v.toBool();
}

QString JsonFields::code(const char* key) const
{
    const QJsonValue v = value(key);
    // A whole number in [0, 1e15) becomes its digits, so 42 turns into "42". A string is kept as
    // given but must not be blank.
    if (v.isDouble() && v.toDouble() >= 0 && v.toDouble() == std::floor(v.toDouble()) && v.toDouble() < 1e15)
        return QString::number(qint64(v.toDouble()));
    if (!v.isString() || v.toString().trimmed().isEmpty())
        refuse(key, QStringLiteral("编号(文本)"));
    return v.toString();
}

QDate JsonFields::date(const char* key) const
{
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QJsonValue v = value(key);
    const QString s = v.toString();
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    // The pattern and isValid are both needed: a day past the month's end matches the pattern but
    // is not a valid date.
    if (!v.isString() || !iso.match(s).hasMatch() || !d.isValid())
        refuse(key, QStringLiteral("存在的日期 YYYY-MM-DD"));
    return d;
}

QList<JsonFields> JsonFields::objects(const char* key, const QString& itemName) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        refuse(key, QStringLiteral("数组"));
    QList<JsonFields> out;
    const QJsonArray items = v.toArray();
    for (int i = 0; i < items.size(); ++i) {
        // itemName carries %1, which is filled with the 1-based index, for example "第 %1 行"
        // becomes "第 1 行".
        const QString where = itemName.arg(i + 1);
        if (!items[i].isObject())
            RaiseInputError(QStringLiteral("%1应为对象，而不是%2").arg(where, describe(items[i])));
        out << JsonFields(items[i].toObject(), where);
    }
    return out;
}

JsonFields ParseDocument(const QByteArray& input)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(input, &error);
    // The parser's offset counts from 0, so it is shifted to count from 1.
    if (error.error != QJsonParseError::NoError)
        RaiseInputError(QStringLiteral("第 %1 个字符处: %2").arg(error.offset + 1).arg(error.errorString()));
    if (!json.isObject())
        RaiseInputError(
            QStringLiteral("单据应为一个 JSON 对象 {…}，而不是%1").arg(json.isArray() ? QStringLiteral("数组") : QStringLiteral("空")));
    return JsonFields(json.object());
}

} // namespace cli
