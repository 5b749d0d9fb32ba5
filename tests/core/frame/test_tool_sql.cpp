// The tool service against a real company database, on every backend.
#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"
#include "core/frame/TWEXTOOL.h"
#include "support/CompanyDb.h"

using namespace cs::test;

// Each test gets a company database with an extra table t_probe that holds an id, a text and a
// four-decimal amount.
class ToolSqlTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // When the backend of this run is not available the test is skipped, and the table is not
        // created.
        if (IsSkipped())
            return;
        cs::Exec(dm(), QStringLiteral("create table t_probe (id integer not null primary key, txt varchar(100), amt numeric(18,4))"));
    }
    int count() { return cs::Scalar(dm(), QStringLiteral("select count(*) from t_probe")).toInt(); }
};

TEST_P(ToolSqlTest, ExecSqlOfBlankTextRunsNothing)
{
    TWEXTOOL tool(dm());
    // Empty or whitespace-only text runs nothing, returns false and records no error.
    EXPECT_FALSE(tool.ExecSql(QString()));
    EXPECT_FALSE(tool.ExecSql(QStringLiteral("  \t\n ")));
    EXPECT_TRUE(tool.lastError.isEmpty());
    EXPECT_TRUE(tool.ExecSql(QStringLiteral("insert into t_probe (id, txt) values (1, 'a')")));
    EXPECT_EQ(count(), 1);
}

TEST_P(ToolSqlTest, ExecSqlFailureNamesMessageAndStatement)
{
    TWEXTOOL tool(dm());
    const QString sql = QStringLiteral("insert into no_such_table (id) values (1)");
    try {
        tool.ExecSql(sql);
        FAIL() << "no error raised";
    } catch (const cs::Error& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("错误:"))) << e.what();
        // The error text starts with 错误:, holds the driver's message and ends with a space and the
        // statement that failed.
        EXPECT_TRUE(e.text().endsWith(QLatin1Char(' ') + sql)) << e.what();
        EXPECT_TRUE(e.text().contains(QStringLiteral("no_such_table"))) << e.what(); // the driver's own message
        EXPECT_FALSE(tool.lastError.isEmpty());
    }
}

TEST_P(ToolSqlTest, BoundValuesTravelUnharmed)
{
    TWEXTOOL tool(dm());
    const QString evil = QStringLiteral("'; drop table t_probe; --");
    tool.ExecSql(QStringLiteral("insert into t_probe (id, txt) values (?, ?)"), {7, evil});
    cs::DataSet ds;
    // The text is stored and matched exactly as given, and the table still has its one row, so the
    // bound value never ran as a statement.
    ASSERT_EQ(tool.OpenSql(ds, QStringLiteral("select txt from t_probe where txt = ?"), {evil}), 1);
    EXPECT_EQ(ds.value(0, 0).toString(), evil);
    EXPECT_EQ(count(), 1);
}

TEST_P(ToolSqlTest, OpenSqlCountsRowsAndLeavesQueryReady)
{
    TWEXTOOL tool(dm());
    for (int i = 1; i <= 5; ++i)
        tool.ExecSql(QStringLiteral("insert into t_probe (id, txt) values (?, ?)"), {i, QString::number(i)});
    // OpenSql returns the row count, here ids 3, 4 and 5, and leaves the query before its first
    // row, so next() gives 3.
    EXPECT_EQ(tool.OpenSql(dm().qtemp, QStringLiteral("select id from t_probe where id > ? order by id"), {2}), 3);
    ASSERT_TRUE(dm().qtemp.next());
    EXPECT_EQ(dm().qtemp.value(0).toInt(), 3);
    EXPECT_EQ(tool.OpenSql(dm().qtemp1, QStringLiteral("select id from t_probe where id > 99")), 0);
    // A statement that fails to prepare or run throws cs::Error instead of returning a count.
    EXPECT_THROW(tool.OpenSql(dm().qtemp1, QStringLiteral("select nothing from nowhere")), cs::Error);
}

TEST_P(ToolSqlTest, ToggleSortAlternatesPerInstance)
{
    TWEXTOOL tool(dm());
    for (int i : {3, 1, 2})
        tool.ExecSql(QStringLiteral("insert into t_probe (id) values (?)"), {i});
    cs::DataSet ds;
    tool.OpenSql(ds, QStringLiteral("select id from t_probe"));
    auto first = [&] { return ds.value(0, 0).toInt(); };
    // Each TWEXTOOL keeps its own sort direction: the first call sorts descending, the next
    // ascending.
    tool.ToggleSort(ds, QStringLiteral("id"));
    EXPECT_EQ(first(), 3); // first call: descending
    tool.ToggleSort(ds, QStringLiteral("id"));
    EXPECT_EQ(first(), 1); // then ascending
    TWEXTOOL other(dm());
    other.ToggleSort(ds, QStringLiteral("id"));
    EXPECT_EQ(first(), 3); // a new instance starts descending again
}

TEST_P(ToolSqlTest, GuardRollsBackEverythingOnError)
{
    TWEXTOOL tool(dm());
    try {
        cs::TransactionGuard guard(dm());
        tool.ExecSql(QStringLiteral("insert into t_probe (id) values (1)"));
        {
            // The inner guard joins the outer transaction, so its commit does not make row 2
            // permanent.
            cs::TransactionGuard inner(dm()); // joins the outer transaction
            tool.ExecSql(QStringLiteral("insert into t_probe (id) values (2)"));
            inner.commit();
        }
        tool.ExecSql(QStringLiteral("insert into t_probe (id) values (1)")); // duplicate key
        guard.commit();
        FAIL() << "duplicate key accepted";
    } catch (const cs::Error&) {}
    // Leaving the outer guard without a commit rolls back rows 1 and 2 together and brings the
    // depth back to 0.
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(dm().transactionDepth, 0);

    {
        // A new guard after the rollback still commits normally.
        cs::TransactionGuard guard(dm());
        tool.ExecSql(QStringLiteral("insert into t_probe (id) values (1)"));
        guard.commit();
    }
    EXPECT_EQ(count(), 1);
}

TEST_P(ToolSqlTest, AmountsKeepFourDecimals)
{
    TWEXTOOL tool(dm());
    tool.ExecSql(QStringLiteral("insert into t_probe (id, amt) values (1, ?)"), {QStringLiteral("1234567.1234")});
    tool.ExecSql(QStringLiteral("insert into t_probe (id, amt) values (2, ?)"), {0.1});
    tool.ExecSql(QStringLiteral("insert into t_probe (id, amt) values (3, ?)"), {0.2});
    // 1234567.1234 + 0.1 + 0.2 = 1234567.4234; rounding to the mask removes the binary error in
    // the sum, so the exact compare holds.
    EXPECT_EQ(
        TWEXTOOL::RoundByFormat(QStringLiteral("0.0000"), cs::Scalar(dm(), QStringLiteral("select sum(amt) from t_probe")).toDouble()),
        1234567.4234);
}

TEST_P(ToolSqlTest, ServerDateIsToday)
{
    TWEXTOOL tool(dm());
    const QDate d = tool.ServerDate();
    EXPECT_TRUE(d.isValid());
    // The server's date may lie one day either side of the local date.
    EXPECT_LE(std::abs(d.daysTo(QDate::currentDate())), 1); // server clock may sit in another zone
}

TEST_P(ToolSqlTest, PinyinInitials)
{
    TWEXTOOL tool(dm());
    struct Case {
        QString text;
        QString want;
    };
    // Letters are upper-cased, digits and the apostrophe stay; a character below 256 not in the
    // table stays as it is, and one at 256 or above not in the table becomes ?.
    const Case cases[] = {
        {QStringLiteral("仓鼠进销存"), QStringLiteral("CSJXC")},
        {QStringLiteral("北京abc123"), QStringLiteral("BJABC123")},
        {QStringLiteral("O'Neil"), QStringLiteral("O'NEIL")}, // the apostrophe stays
        {QStringLiteral("A-B é"), QStringLiteral("A-B é")},   // below 256 and not in the table: itself
        {QStringLiteral("Ⅻ号"), QStringLiteral("?H")},        // 256 and above, not in the table: ?
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tool.PinyinInitials(c.text), c.want) << c.text.toStdString();
}

CS_ON_EVERY_BACKEND(ToolSqlTest);
