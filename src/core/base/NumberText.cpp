/*
 * Rounds through decimal text rather than binary arithmetic. FormatFixed takes the shortest
 * round-trip digits of |value| and cuts them at the requested decimals, carrying up when the first
 * dropped digit is 5 or more. Otherwise it pads with zeros. The sign goes back on unless the
 * result is all zeros. RoundHalfAway parses that text back.
 */
#include "core/base/NumberText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace cs {

QString FormatFixed(double value, int decimals)
{
    // NaN and infinity skip rounding and come back as Qt's text for them.
    if (!std::isfinite(value))
        return QString::number(value);
    // Shortest decimal form that reads back as the same double.
    QString s = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const bool negative = value < 0;
    int dot = s.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        s += QLatin1Char('.');
        dot = int(s.size()) - 1;
    }
    QString digits = s.left(dot) + s.mid(dot + 1);
    int intLen = dot;
    int fracLen = int(s.size()) - dot - 1;
    if (fracLen > decimals) {
        // Only the first dropped digit decides. 2.675 to 2 decimals keeps "267", the dropped '5'
        // carries, and the result is "2.68".
        const bool up = digits.at(intLen + decimals).unicode() >= '5';
        digits.truncate(intLen + decimals);
        if (up) {
            int i = int(digits.size()) - 1;
            for (; i >= 0; --i) {
                if (digits[i] == QLatin1Char('9')) {
                    digits[i] = QLatin1Char('0');
                } else {
                    digits[i] = QChar(digits[i].unicode() + 1);
                    break;
                }
            }
            // The carry ran past the first digit. 9.996 to 2 decimals turns "999" into "000",
            // which becomes "1000" with intLen 2, giving "10.00".
            if (i < 0) {
                digits.prepend(QLatin1Char('1'));
                ++intLen;
            }
        }
    } else {
        digits += QString(decimals - fracLen, QLatin1Char('0'));
    }
    QString out = digits.left(intLen);
    if (out.isEmpty())
        out = QStringLiteral("0");
    if (decimals > 0)
        out += QLatin1Char('.') + digits.mid(intLen, decimals);
    // This stops "-0.00": -0.001 to 2 decimals gives "0.00".
    const bool allZero = std::none_of(out.cbegin(), out.cend(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    return (negative && !allZero ? QStringLiteral("-") : QString()) + out;
}

double RoundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return FormatFixed(value, decimals).toDouble();
}

} // namespace cs
