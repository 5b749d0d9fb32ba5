/*
 * Converts a non-negative amount to capital figures. It formats to two decimals, writes each digit
 * followed by its positional unit, then folds zeros with replacements whose order matters. For
 * 1204.06 the raw text is 壹仟贰佰零拾肆元零角陆分, which becomes 壹仟贰佰零肆元零陆分.
 */
#include "core/text/CapitalAmount.h"

#include "core/base/Errors.h"
#include "core/base/NumberText.h"

#include <cmath>

QString CapitalAmount(double amount)
{
    // NaN passes the "< 0" test, so it is checked on its own.
    if (std::isnan(amount) || amount < 0)
        cs::RaiseError(QStringLiteral("金额不能为负数，无法转换为大写"));
    const QString fixed = cs::FormatFixed(amount, 2); // e.g. "1204.06"
    QString digits = fixed;
    digits.remove(QLatin1Char('.'));
    // 14 digits are 12 before the point and 2 after; units has 14 characters, one per position.
    if (std::isinf(amount) || digits.size() > 14)
        cs::RaiseError(QStringLiteral("金额 %1 超过 9999亿，无法转换为大写").arg(fixed));

    static const QString numerals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString units = QStringLiteral("分角元拾佰仟万拾佰仟亿拾佰仟");
    // Every digit with its unit first, then the zeros are folded the way
    // amounts are written by hand.
    QString s;
    for (int i = 0; i < digits.size(); ++i) {
        // Position 0 is the last digit (分), 2 is 元, 6 is 万, 10 is 亿.
        const int position = int(digits.size()) - 1 - i;
        s += numerals.at(digits.at(i).digitValue());
        s += units.at(position);
    }
    auto replaceAll = [&](const char* from, const char* to) { s.replace(QString::fromUtf8(from), QString::fromUtf8(to)); };
    replaceAll("零仟", "零");
    replaceAll("零佰", "零");
    replaceAll("零拾", "零");
    replaceAll("零角", "零");
    replaceAll("零分", "整");
    // One pass turns "零零零" into "零零", so it repeats until no pair is left.
    while (s.contains(QStringLiteral("零零")))
        replaceAll("零零", "零");
    replaceAll("零亿", "亿");
    replaceAll("零万", "万");
    replaceAll("零元", "元");
    replaceAll("零整", "整");
    replaceAll("亿万", "亿");
    // An integer part of 0 leaves a leading 元: 0.5 becomes 元伍角整, then 伍角整.
    if (s.startsWith(QStringLiteral("元")))
        s.remove(0, 1);
    // For example, 0.05 reaches 零伍分 here and ends as 伍分.
    if (s.startsWith(QStringLiteral("零")))
        s.remove(0, 1);
    return s;
}
