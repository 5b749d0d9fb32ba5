// The character table behind mnemonic codes ships with the program, so a
// company made on any machine is seeded with the same rows.
#include "core/db/seed/PinyinSeed.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(PinyinTable, SeedsTheShippedReadings)
{
    const auto rows = cs::PinyinRows();
    QHash<QString, QString> reading;
    for (const auto& [character, py] : rows)
        reading.insert(character, py);
    EXPECT_EQ(reading.size(), rows.size()) << "a character has two rows";
    // 20906 of the 20992 ideographs U+4E00..U+9FFF have a reading; 62 letters and digits.
    EXPECT_EQ(rows.size(), 20906 + 62);

    const std::pair<const char16_t*, const char*> known[] = {
        {u"一", "YI"},    {u"中", "ZHONG"}, {u"仓", "CANG"}, {u"鼠", "SHU"}, {u"行", "XING"},
        {u"长", "ZHANG"}, {u"重", "ZHONG"}, {u"龥", "YU"},   {u"a", "A"},    {u"Z", "Z"},
        {u"7", "7"},
    };
    for (const auto& [character, py] : known) {
        const QString c = QString::fromUtf16(character);
        EXPECT_EQ(reading.value(c), QString::fromLatin1(py)) << c.toStdString();
    }
    // Characters without a reading get no row.
    EXPECT_FALSE(reading.contains(QStringLiteral("兙")));
    EXPECT_FALSE(reading.contains(QStringLiteral("鿿")));

    static const QRegularExpression column(QStringLiteral("^[A-Z0-9]{1,40}$"));
    for (const auto& [character, py] : rows)
        ASSERT_TRUE(column.match(py).hasMatch()) << character.toStdString() << " " << py.toStdString();
}
