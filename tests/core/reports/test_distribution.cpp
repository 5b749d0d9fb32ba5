// The distribution table: lines and columns in order of first appearance,
// exact totals, 0 for pairs that never occur.
#include "core/reports/Distribution.h"

#include <gtest/gtest.h>

namespace {

// Sales lines: warehouse (column), item (line), quantity.
cs::DataSet salesLines()
{
    cs::DataSet ds;
    ds.setFields({"ck_bh", "ck_mc", "wp_bh", "wp_mc", "sl"});
    ds.appendRow({"02", "南仓", "P1", "钢笔", 0.1});
    ds.appendRow({"01", "北仓", "P2", "铅笔", 5});
    ds.appendRow({"02", "南仓", "P1", "钢笔", 0.2});
    ds.appendRow({"01", "北仓", "P1", "钢笔", 1.005});
    ds.appendRow({"01", "北仓", "P1", "钢笔", 0.7});
    ds.appendRow({"03", QVariant(), "p2", "铅笔", "2.5"});  // code in another case; amount as text; no name
    ds.appendRow({"02", "南仓", "P3", "橡皮", QVariant()}); // occurs, adds nothing
    return ds;
}

cs::DataSet build(const cs::DataSet& rows, const QString& value = QStringLiteral("sl"))
{
    return cs::BuildDistribution(rows, "ck_bh", value, "wp_mc", "wp_bh", "ck_mc");
}

TEST(Distribution, CrossTableInOrderOfFirstAppearance)
{
    const cs::DataSet d = build(salesLines());
    EXPECT_EQ(d.fields(), QStringList({"", "02 南仓", "01 北仓", "03 "}));
    const QVariantList expected[] = {
        {"P1 钢笔", 0.3, 1.705, 0.0}, // added as doubles: 0.30000000000000004 and 1.7049999999999998
        {"P2 铅笔", 0.0, 5.0, 2.5},   // "p2" joins P2, first spelling kept
        {"P3 橡皮", 0.0, 0.0, 0.0},
    };
    ASSERT_EQ(d.recordCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(d.value(r, 0).toString(), expected[r][0].toString());
        for (int c = 1; c < 4; ++c) {
            EXPECT_EQ(d.value(r, c).typeId(), QMetaType::Double) << r << "," << c;
            EXPECT_EQ(d.value(r, c).toDouble(), expected[r][c].toDouble()) << r << "," << c;
        }
    }
}

TEST(Distribution, FollowsVisibleRowsAndOddInput)
{
    cs::DataSet rows = salesLines();
    ASSERT_TRUE(rows.setFilter("ck_bh", "01"));
    cs::DataSet d = build(rows);
    EXPECT_EQ(d.fields(), QStringList({"", "01 北仓"}));
    EXPECT_EQ(d.recordCount(), 2);

    d = build(salesLines(), "nosuch"); // no value field: every cell 0
    EXPECT_EQ(d.recordCount(), 3);
    EXPECT_EQ(d.value(0, 1).toDouble(), 0.0);

    cs::DataSet empty;
    empty.setFields({"ck_bh", "ck_mc", "wp_bh", "wp_mc", "sl"});
    d = build(empty);
    EXPECT_EQ(d.fields(), QStringList{QString()});
    EXPECT_EQ(d.recordCount(), 0);
}

} // namespace
