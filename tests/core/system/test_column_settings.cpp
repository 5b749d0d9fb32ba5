// Column settings per screen and operator, and the template copies.
#include "core/db/Sql.h"
#include "core/system/ColumnSettings.h"
#include "support/CompanyDb.h"

using namespace cs::test;

// Every test here uses screen frm_xsdgl.
class ColumnSettingsTest : public CompanyTest {
protected:
    // Builds three columns f0..f2 with captions of prefix plus index, width 80 + i and position i.
    // Column 1 is hidden, and ime sets the input-method mark on all three.
    QVector<cs::ColumnSetting> columns(const char* prefix, bool ime = false)
    {
        QVector<cs::ColumnSetting> out;
        for (int i = 0; i < 3; ++i)
            out.push_back({0, QStringLiteral("f%1").arg(i), QString::fromUtf8(prefix) + QString::number(i), 80 + i, 0, i, i != 1, ime});
        return out;
    }
    QString screen = QStringLiteral("frm_xsdgl");
};

// A second write for the same operator and screen replaces the first set instead of adding to it,
// so three rows remain with the new captions and marks. The update then saves one edited row that
// was read back.
TEST_P(ColumnSettingsTest, WriteReplacesAndReadKeepsOrder)
{
    cs::WriteColumnSettings(dm(), QStringLiteral("张三"), screen, columns("旧"));
    cs::WriteColumnSettings(dm(), QStringLiteral("张三"), screen, columns("新", true));
    const auto rows = cs::ReadColumnSettings(dm(), QStringLiteral("张三"), screen);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].caption, QStringLiteral("新0"));
    EXPECT_EQ(rows[2].position, 2);
    EXPECT_FALSE(rows[1].visible);
    EXPECT_TRUE(rows[0].ime);
    auto edited = rows;
    edited[0].caption = QStringLiteral("改");
    edited[0].width = 150;
    cs::UpdateColumnSettings(dm(), {edited[0]});
    EXPECT_EQ(cs::ReadColumnSettings(dm(), QStringLiteral("张三"), screen)[0].caption, QStringLiteral("改"));
}

// A reset removes only the named operator's rows, and another operator's rows on the same screen
// stay.
TEST_P(ColumnSettingsTest, ResetTouchesOnlyTheOperator)
{
    cs::WriteColumnSettings(dm(), QStringLiteral("张三"), screen, columns("a"));
    cs::WriteColumnSettings(dm(), QStringLiteral("李四"), screen, columns("b"));
    cs::ResetColumnSettings(dm(), QStringLiteral("张三"));
    EXPECT_TRUE(cs::ReadColumnSettings(dm(), QStringLiteral("张三"), screen).isEmpty());
    EXPECT_EQ(cs::ReadColumnSettings(dm(), QStringLiteral("李四"), screen).size(), 3);
}

// Rows saved under kTemplateOperator are copied to an operator who has none, and the call returns
// how many rows it copied.
TEST_P(ColumnSettingsTest, TemplateCopies)
{
    cs::WriteColumnSettings(dm(), cs::kTemplateOperator, screen, columns("模板", true));
    EXPECT_EQ(cs::CopyTemplateColumns(dm(), QStringLiteral("张三"), QStringLiteral("01"), screen), 3);
    auto rows = cs::ReadColumnSettings(dm(), QStringLiteral("张三"), screen);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].caption, QStringLiteral("模板1"));
    EXPECT_FALSE(rows[1].visible);
    EXPECT_FALSE(rows[0].ime); // the input-method mark is not copied

    // An operator who has rows keeps them; code "00" never gets copies.
    cs::WriteColumnSettings(dm(), QStringLiteral("李四"), screen, columns("自己"));
    EXPECT_EQ(cs::CopyTemplateColumns(dm(), QStringLiteral("李四"), QStringLiteral("02"), screen), 0);
    EXPECT_EQ(cs::ReadColumnSettings(dm(), QStringLiteral("李四"), screen)[0].caption, QStringLiteral("自己0"));
    EXPECT_EQ(cs::CopyTemplateColumns(dm(), QStringLiteral("王五"), QStringLiteral("00"), screen), 0);
    EXPECT_TRUE(cs::ReadColumnSettings(dm(), QStringLiteral("王五"), screen).isEmpty());

    // Fetching again replaces captions and visibility and clears the marks.
    cs::WriteColumnSettings(dm(), QStringLiteral("李四"), screen, columns("自己", true));
    cs::RefetchTemplateColumns(dm(), QStringLiteral("李四"), QStringLiteral("02"), screen);
    rows = cs::ReadColumnSettings(dm(), QStringLiteral("李四"), screen);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].caption, QStringLiteral("模板0"));
    EXPECT_FALSE(rows[0].ime);
    cs::RefetchTemplateColumns(dm(), QStringLiteral("王五"), QStringLiteral("00"), screen);
    EXPECT_TRUE(cs::ReadColumnSettings(dm(), QStringLiteral("王五"), screen).isEmpty());
}

// The test expects frm_rkdgl as the first screen listed.
TEST_P(ColumnSettingsTest, ScreensAreListed)
{
    const auto screens = cs::ConfigurableScreens(dm());
    ASSERT_FALSE(screens.isEmpty());
    EXPECT_EQ(screens.first().name, QStringLiteral("frm_rkdgl"));
}

CS_ON_EVERY_BACKEND(ColumnSettingsTest);
