// The cell text shared by grids, printed lists and the command-line tool.
#include "core/base/CellText.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

struct Case {
    QVariant value;
    const char* format;
    const char* text;
};

TEST(CellText, NumbersDatesAndTexts)
{
    const Case cases[] = {
        {QVariant(), "0.00", ""},
        {0.1 + 0.2, "", "0.3"},  // binary noise stays hidden
        {1.23456, "", "1.2346"}, // unmasked: up to 4 decimals
        {qlonglong(42), "", "42"},
        {0.0, "", "0"},
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234567.891, "#,##0.0#", "-1,234,567.89"}, // grouping after the sign
        {-123.0, "#,##0", "-123"},                   // no separator right after the sign
        {2.5, "0.0#", "2.5"},
        {0.005, "0.00", "0.01"}, // half away from zero, not binary 0.00499..
        {-0.005, "0.00", "-0.01"},
        {2.675, "0.00", "2.68"},
        {QStringLiteral("10"), "0.00", "10.00"}, // decimals delivered as text
        {QStringLiteral("abc"), "0.00", "abc"},
        {QDate(2024, 1, 5), "", "2024-01-05"},
        {QDateTime(QDate(2024, 3, 1), QTime(8, 30)), "", "2024-03-01 08:30:00"},
        {QStringLiteral("2024-01-05"), "", "2024-01-05"}, // ISO text from SQLite
        {QStringLiteral("2024-01-05T00:00:00"), "", "2024-01-05"},
        {QStringLiteral("2024-02-30"), "", "2024-02-30"}, // not a date: stays text
        {QStringLiteral("仓鼠"), "", "仓鼠"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cs::CellText(c.value, QString::fromLatin1(c.format)), QString::fromUtf8(c.text))
            << c.value.toString().toStdString() << " / " << c.format;
}

TEST(CellText, KindOfStoredValues)
{
    EXPECT_TRUE(cs::IsNumberValue(qlonglong(1)));
    EXPECT_TRUE(cs::IsNumberValue(1.5));
    EXPECT_FALSE(cs::IsNumberValue(QStringLiteral("1.5"))); // text stays text unless a mask says otherwise
    EXPECT_EQ(cs::CellKindOf(QStringLiteral("2024-01-05 08:00")), cs::CellKind::DateText);
    EXPECT_EQ(cs::CellKindOf(QDate(2024, 1, 5)), cs::CellKind::Date);
}

} // namespace
