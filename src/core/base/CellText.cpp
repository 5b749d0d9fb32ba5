/*
 * Turns a QVariant into the text a cell shows. CellKindOf sorts a value by its type id; any other
 * type is checked as ISO date text before it is left as plain text. CellText acts on that kind.
 * Numbers go through a mask: parseMask reads the minimum and maximum decimals and whether to
 * group, FormatFixed rounds to the maximum, then zeros beyond the minimum are trimmed and commas
 * inserted. Dates print as yyyy-MM-dd, with the time only when it is not midnight.
 */
#include "core/base/CellText.h"

#include "core/base/NumberText.h"

#include <QDateTime>
#include <QRegularExpression>

namespace cs {
namespace {

// SQLite hands dates back as ISO text: "2024-01-05", optionally with a time.
bool isoDateTime(const QString& text, QDateTime* out)
{
    // The date part is required. An optional time follows after a space or 'T', as hh:mm with
    // optional seconds and fraction. The regex is static, so it is compiled once.
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})(?:[ T](\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?))?$)"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return false;
    const QDate d = QDate::fromString(m.captured(1), Qt::ISODate);
    // Text with no time captured becomes midnight, so it later prints as a bare date.
    const QTime t = m.captured(2).isEmpty() ? QTime(0, 0) : QTime::fromString(m.captured(2), Qt::ISODateWithMs);
    // The regex only checks the digit layout, so "2024-13-40" matches it; QDate rejects it here,
    // and such text stays Text.
    if (!d.isValid() || !t.isValid())
        return false;
    *out = QDateTime(d, t);
    return true;
}

QString dateTimeText(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    // Midnight is taken as "no time", so a stored 00:00:00 timestamp prints as a date only.
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Digits after the point in a mask: '0' always shown, '#' only when not zero.
struct Mask {
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

// Example "#,##0.0#": there is a ',' before the dot, so grouping is on. After the dot, '0' gives
// min 1 and max 1, and '#' gives max 2. A '0' that follows a '#' only raises max, and any other
// character ends the decimals.
Mask parseMask(const QString& format)
{
    Mask m;
    const int dot = format.indexOf(QLatin1Char('.'));
    m.grouping = format.left(dot < 0 ? format.size() : dot).contains(QLatin1Char(','));
    if (dot >= 0) {
        for (int i = dot + 1; i < format.size(); ++i) {
            if (format[i] == QLatin1Char('0') && m.maxDecimals == m.minDecimals)
                ++m.minDecimals;
            else if (format[i] != QLatin1Char('0') && format[i] != QLatin1Char('#'))
                break;
            ++m.maxDecimals;
        }
    }
    return m;
}

QString maskedNumber(double value, const QString& format)
{
    const Mask m = parseMask(format);
    // Rounds once, at the maximum decimals, so trimming below only removes zeros and never changes
    // a digit.
    QString s = FormatFixed(value, m.maxDecimals);
    if (m.maxDecimals > m.minDecimals) {
        int end = int(s.size());
        // Zeros are kept up to here. Example: 1234.5 with "#,##0.0#" gives "1234.50", minEnd is 6,
        // and one zero is trimmed to give "1234.5".
        const int minEnd = int(s.indexOf(QLatin1Char('.'))) + 1 + m.minDecimals;
        while (end > minEnd && s[end - 1] == QLatin1Char('0'))
            --end;
        // With a minimum of 0, "3.00" trims to "3." and then loses the point, giving "3".
        if (end > 0 && s[end - 1] == QLatin1Char('.'))
            --end;
        s.truncate(end);
    }
    if (m.grouping) {
        // Commas start after the sign. "-123456" gets one comma at index 4 ("-123,456"); i=1 is
        // not past the sign, so there is no "-,".
        const int sign = s.startsWith(QLatin1Char('-')) ? 1 : 0;
        int intEnd = int(s.indexOf(QLatin1Char('.')));
        if (intEnd < 0)
            intEnd = int(s.size());
        for (int i = intEnd - 3; i > sign; i -= 3)
            s.insert(i, QLatin1Char(','));
    }
    return s;
}

// Stored amounts have 4 decimals; computed ones are shown to 4 as well,
// without trailing zeros, so binary noise such as 0.30000000000000004 stays hidden.
QString plainNumber(const QVariant& v)
{
    // Only doubles and floats are rounded to 4 places; integers and other types print through
    // toString unchanged.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return maskedNumber(v.toDouble(), QStringLiteral("0.####"));
    return v.toString();
}

} // namespace

CellKind CellKindOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return CellKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return CellKind::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return CellKind::Date;
    default: {
        QDateTime dt;
        // Non-numeric, non-date values such as strings are tested against the ISO pattern on every
        // call.
        return isoDateTime(v.toString(), &dt) ? CellKind::DateText : CellKind::Text;
    }
    }
}

bool IsNumberValue(const QVariant& v)
{
    const CellKind k = CellKindOf(v);
    return k == CellKind::Number || k == CellKind::Integer;
}

QString CellText(const QVariant& value, const QString& format)
{
    // Invalid and null values both give an empty cell.
    if (!value.isValid() || value.isNull())
        return {};
    switch (CellKindOf(value)) {
    case CellKind::Number:
    case CellKind::Integer: return format.isEmpty() ? plainNumber(value) : maskedNumber(value.toDouble(), format);
    case CellKind::Date:
        return dateTimeText(value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime());
    case CellKind::DateText: {
        QDateTime dt;
        // The result is ignored because CellKindOf has already seen this text match.
        isoDateTime(value.toString(), &dt);
        return dateTimeText(dt);
    }
    case CellKind::Text: break;
    }
    const QString text = value.toString();
    // Text that parses as a number is masked, e.g. " 12.5 " with "0.00" gives "12.50"; other text
    // is returned unchanged.
    if (!format.isEmpty()) {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (ok)
            return maskedNumber(d, format);
    }
    return text;
}

} // namespace cs
