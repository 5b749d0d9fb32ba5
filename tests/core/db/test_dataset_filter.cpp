// Filtering and locating in the in-memory DataSet.
#include "core/db/DataSet.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// code, name, qty, day
cs::DataSet sample()
{
    cs::DataSet ds;
    ds.setFields({QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("qty"), QStringLiteral("day")});
    ds.appendRow({QStringLiteral("A1"), QStringLiteral("Red Pen"), 0.1 + 0.2, QDate(2024, 1, 5)});
    ds.appendRow({QStringLiteral("A2"), QStringLiteral("钢笔 red"), qlonglong(12), QStringLiteral("2024-02-01")});
    ds.appendRow({QStringLiteral("B1"), QVariant(), 3.0, QVariant()});
    ds.appendRow({QStringLiteral("B2"), QStringLiteral("蓝色铅笔"), qlonglong(120), QDate(2023, 12, 31)});
    ds.appendRow({QStringLiteral("C1"), QStringLiteral("RED ink"), qlonglong(12), QDate(2024, 1, 20)});
    return ds;
}

QStringList codes(const cs::DataSet& ds)
{
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.value(r, QStringLiteral("code")).toString();
    return out;
}

TEST(DataSetFilter, KeepsRowsWhoseTextContainsTheText)
{
    const struct {
        const char* field;
        const char* text;
        QStringList codes;
    } cases[] = {
        {"name", "red", {"A1", "A2", "C1"}},    // any case, anywhere in the text
        {"NAME", "铅笔", {"B2"}},               // field names ignore case too
        {"name", "", {"A1", "A2", "B2", "C1"}}, // like '%%': every value but null
        {"qty", "0.3", {"A1"}},                 // numbers as the grid shows them, not 0.30000000000000004
        {"qty", "12", {"A2", "B2", "C1"}},
        {"day", "2024-01", {"A1", "C1"}}, // dates and SQLite's ISO text alike
        {"code", "x", {}},
    };
    for (const auto& c : cases) {
        cs::DataSet ds = sample();
        EXPECT_TRUE(ds.setFilter(QString::fromUtf8(c.field), QString::fromUtf8(c.text)));
        EXPECT_EQ(codes(ds), c.codes) << c.field << " / " << c.text;
        EXPECT_EQ(ds.current(), c.codes.isEmpty() ? -1 : 0);
    }
}

TEST(DataSetFilter, VisibleRowsAreTheRowsEverywhere)
{
    cs::DataSet ds = sample();
    ASSERT_TRUE(ds.setFilter(QStringLiteral("name"), QStringLiteral("red")));
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.row(1)[0], QVariant(QStringLiteral("A2")));
    ds.setValue(2, 2, qlonglong(99)); // visible row 2 is C1
    ds.setCurrent(7);
    EXPECT_EQ(ds.current(), 2);
    EXPECT_EQ(ds.fieldValue(QStringLiteral("qty")), QVariant(qlonglong(99)));

    // A new filter starts from every row, not from the rows left visible.
    ASSERT_TRUE(ds.setFilter(QStringLiteral("code"), QStringLiteral("b")));
    EXPECT_EQ(codes(ds), QStringList({"B1", "B2"}));

    // An unknown field leaves the data unfiltered.
    EXPECT_FALSE(ds.setFilter(QStringLiteral("nosuch"), QStringLiteral("b")));
    EXPECT_FALSE(ds.isFiltered());
    EXPECT_EQ(codes(ds), QStringList({"A1", "A2", "B1", "B2", "C1"}));
    EXPECT_EQ(ds.value(4, 2), QVariant(qlonglong(99)));
}

TEST(DataSetFilter, SortAndClearKeepEveryRowInTheCurrentOrder)
{
    cs::DataSet ds = sample();
    ASSERT_TRUE(ds.setFilter(QStringLiteral("name"), QStringLiteral("red")));
    ds.sortBy(QStringLiteral("qty"), false);
    EXPECT_EQ(codes(ds), QStringList({"A2", "C1", "A1"})); // stable: A2 stays before C1
    ds.setCurrent(1);
    ds.clearFilter();
    EXPECT_EQ(codes(ds), QStringList({"B2", "A2", "C1", "B1", "A1"})); // hidden rows were sorted as well
    EXPECT_EQ(ds.value(ds.current(), QStringLiteral("code")), QVariant(QStringLiteral("C1")));
}

TEST(DataSetFilter, AddedRowsStayVisibleAndRemovalHitsTheVisibleRow)
{
    cs::DataSet ds = sample();
    ASSERT_TRUE(ds.setFilter(QStringLiteral("name"), QStringLiteral("red")));
    ds.appendRow({QStringLiteral("N1")});    // matches nothing, still shown
    ds.insertRow(1, {QStringLiteral("N2")}); // before visible A2
    ds.insertRow(ds.recordCount(), {QStringLiteral("N3")});
    EXPECT_EQ(codes(ds), QStringList({"A1", "N2", "A2", "C1", "N1", "N3"}));
    ds.setCurrent(5);
    ds.removeRow(3); // C1
    ds.removeRow(9); // out of range: nothing
    EXPECT_EQ(codes(ds), QStringList({"A1", "N2", "A2", "N1", "N3"}));
    EXPECT_EQ(ds.current(), 4);
    ds.clearFilter();
    EXPECT_EQ(codes(ds), QStringList({"A1", "N2", "A2", "B1", "B2", "N1", "N3"}));

    // Re-filtering applies the filter to the added rows as well.
    ASSERT_TRUE(ds.setFilter(QStringLiteral("name"), QStringLiteral("red")));
    EXPECT_EQ(codes(ds), QStringList({"A1", "A2"}));
}

TEST(DataSetFilter, LocateFindsTheFirstVisibleEqualText)
{
    cs::DataSet ds = sample();
    EXPECT_EQ(ds.locate(QStringLiteral("qty"), QStringLiteral("12")), 1); // text against a number
    EXPECT_EQ(ds.locate(QStringLiteral("qty"), qlonglong(120)), 3);
    EXPECT_EQ(ds.locate(QStringLiteral("code"), QStringLiteral("b1")), -1); // equal, not alike
    EXPECT_EQ(ds.locate(QStringLiteral("day"), QStringLiteral("2024-02-01")), 1);
    EXPECT_EQ(ds.locate(QStringLiteral("nosuch"), QStringLiteral("A1")), -1);
    ASSERT_TRUE(ds.setFilter(QStringLiteral("code"), QStringLiteral("c")));
    EXPECT_EQ(ds.locate(QStringLiteral("qty"), QStringLiteral("12")), 0); // among the visible rows
    EXPECT_EQ(ds.locate(QStringLiteral("code"), QStringLiteral("A2")), -1);
}

} // namespace
