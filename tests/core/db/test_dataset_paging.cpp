// Paged reading into a DataSet: rows come page by page from a result that
// stays open while other statements run, and whatever needs every row
// fetches the rest first.
#include "core/db/DataSet.h"
#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"
#include "support/CompanyDb.h"

using namespace cs::test;

// Each test gets p_rows with ids 1 to 10, and an empty p_other for the writes made while a paged
// result is open.
class DataSetPagingTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        cs::Exec(dm(), QStringLiteral("create table p_rows (id integer not null primary key, name varchar(20))"));
        cs::Exec(dm(), QStringLiteral("create table p_other (id integer)"));
        // All ten inserts are committed together at the end.
        cs::TransactionGuard guard(dm());
        for (int i = 1; i <= 10; ++i)
            cs::Exec(dm(), QStringLiteral("insert into p_rows (id, name) values (?, ?)"), {i, QStringLiteral("行%1").arg(i)});
        guard.commit();
    }

    void open(cs::DataSet& ds, int firstRows)
    {
        // Selects ids above 0 in id order and loads firstRows of them at once. Later rows come
        // through readAhead, fetchMore or fetchAll.
        ds.openPaged(dm().adoc, QStringLiteral("select id, name from p_rows where id > ? order by id"), {0}, firstRows);
    }

    static QList<int> ids(const cs::DataSet& ds)
    {
        QList<int> out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.value(r, QStringLiteral("id")).toInt();
        return out;
    }
    // Inclusive at both ends: range(1, 3) is {1, 2, 3}.
    static QList<int> range(int from, int to)
    {
        QList<int> out;
        for (int i = from; i <= to; ++i)
            out << i;
        return out;
    }
};

TEST_P(DataSetPagingTest, FetchesPageByPageUntilTheResultEnds)
{
    cs::DataSet ds;
    open(ds, 3);
    EXPECT_EQ(ds.fields(), QStringList({"id", "name"}));
    EXPECT_EQ(ids(ds), range(1, 3));
    EXPECT_EQ(ds.current(), 0);
    EXPECT_TRUE(ds.canFetchMore());

    // Rows made ready are announced exactly, then appended by fetchMore.
    EXPECT_EQ(ds.readAhead(4), 4);
    // readAhead only makes rows ready. recordCount stays 3 until fetchMore appends them.
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.fetchMore(4), 4);
    EXPECT_EQ(ids(ds), range(1, 7));
    // Only 10 − 7 = 3 rows remain, so asking for 50 gives 3.
    EXPECT_EQ(ds.readAhead(50), 3);
    EXPECT_EQ(ds.fetchMore(50), 3);
    EXPECT_EQ(ids(ds), range(1, 10));
    // The last page tells that nothing follows, without an empty fetch.
    EXPECT_FALSE(ds.canFetchMore());
    EXPECT_EQ(ds.fetchMore(5), 0);

    cs::DataSet exact;
    // A first page of exactly ten already reaches the end, so nothing is left to fetch.
    open(exact, 10);
    EXPECT_EQ(exact.recordCount(), 10);
    EXPECT_FALSE(exact.canFetchMore());

    cs::DataSet empty;
    // Opened with no parameters. An empty result is still open and has no current row (-1).
    empty.openPaged(dm().adoc, QStringLiteral("select id from p_rows where id < 0"));
    EXPECT_TRUE(empty.isOpen());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_EQ(empty.current(), -1);
    EXPECT_FALSE(empty.canFetchMore());
}

TEST_P(DataSetPagingTest, TheOpenResultSurvivesOtherStatementsAndWrites)
{
    cs::DataSet ds;
    open(ds, 2);
    // Other reads and a write transaction on the same connection meanwhile.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from p_rows")).toInt(), 10);
    cs::DataSet other;
    open(other, 1);
    {
        cs::TransactionGuard guard(dm());
        cs::Exec(dm(), QStringLiteral("insert into p_other (id) values (1)"));
        guard.commit();
    }
    // The write in between does not cost ds any rows; all ten arrive in order.
    ds.fetchAll();
    EXPECT_EQ(ids(ds), range(1, 10));
    EXPECT_FALSE(ds.canFetchMore());
}

TEST_P(DataSetPagingTest, WholeListOperationsFetchTheRestFirst)
{
    cs::DataSet sorted;
    open(sorted, 2);
    // A descending sort needs ids 3 to 10 first. That is why 10 leads and the count reaches 10.
    sorted.sortBy(QStringLiteral("id"), false);
    EXPECT_EQ(ids(sorted).first(), 10);
    EXPECT_EQ(sorted.recordCount(), 10);

    cs::DataSet filtered;
    open(filtered, 2);
    // "行1" also matches 10, which was not in the first page. The filter must therefore have
    // fetched every row.
    ASSERT_TRUE(filtered.setFilter(QStringLiteral("name"), QStringLiteral("行1")));
    EXPECT_EQ(ids(filtered), QList<int>({1, 10}));
    filtered.clearFilter();
    EXPECT_EQ(ids(filtered), range(1, 10));

    cs::DataSet appended;
    open(appended, 2);
    // Appending fetches the rest first, so the new row lands at index 10, after all ten.
    appended.appendRow({99, QStringLiteral("新")});
    EXPECT_EQ(appended.recordCount(), 11);
    EXPECT_EQ(appended.value(10, QStringLiteral("id")).toInt(), 99);

    // A row inserted inside the fetched part leaves the rest to come after it.
    cs::DataSet inserted;
    open(inserted, 2);
    // Goes between ids 1 and 2. Ids 3 to 10 are still pending and follow it.
    inserted.insertRow(1, {50, QStringLiteral("插")});
    EXPECT_TRUE(inserted.canFetchMore());
    inserted.fetchAll();
    EXPECT_EQ(ids(inserted), (QList<int>{1, 50, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_P(DataSetPagingTest, CopiesAndReloadsDoNotShareTheResult)
{
    cs::DataSet original;
    open(original, 3);
    // The copy starts with the three loaded rows and its own pending result. Fetching in one
    // leaves the other complete as well.
    cs::DataSet copy = original;
    EXPECT_EQ(copy.recordCount(), 3);
    EXPECT_TRUE(copy.canFetchMore());
    copy.fetchAll();
    original.fetchAll();
    EXPECT_EQ(ids(copy), range(1, 10));
    EXPECT_EQ(ids(original), range(1, 10));

    cs::DataSet moved;
    open(moved, 3);
    // The moved-to set takes over the pending result and can finish it.
    cs::DataSet target = std::move(moved);
    target.fetchAll();
    EXPECT_EQ(ids(target), range(1, 10));

    // Loading anew forgets the old result.
    cs::DataSet reloaded;
    open(reloaded, 3);
    // Reopening with 8 replaces the earlier page. Only ids 9 and 10 qualify, and no further page
    // is pending.
    reloaded.openPaged(dm().adoc, QStringLiteral("select id, name from p_rows where id > ? order by id"), {8});
    EXPECT_EQ(ids(reloaded), QList<int>({9, 10}));
    EXPECT_FALSE(reloaded.canFetchMore());
    // Setting fields also drops any pending result.
    reloaded.setFields({QStringLiteral("x")});
    EXPECT_FALSE(reloaded.canFetchMore());
}

TEST_P(DataSetPagingTest, AFailingStatementShowsItsText)
{
    cs::DataSet ds;
    try {
        ds.openPaged(dm().adoc, QStringLiteral("select nothing from no_such_table"));
        FAIL() << "no error";
    } catch (const cs::Error& e) {
        // The message starts with the error prefix and ends with the failing statement.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("错误:")));
        EXPECT_TRUE(e.text().endsWith(QStringLiteral(" select nothing from no_such_table")));
    }
    // A failed open leaves nothing to fetch.
    EXPECT_FALSE(ds.canFetchMore());
}

// Another client writes while a list is half read: the list's connection
// can still write once its open statements are released, and the list
// keeps every row.
TEST_P(DataSetPagingTest, ReleasedStatementsLetTheConnectionWriteAgain)
{
    cs::DataSet ds;
    open(ds, 2);
    auto other = openSecondConnection(QStringLiteral("paging_other"));
    // A second connection writes to p_other while ds still has eight rows to read.
    cs::Exec(*other, QStringLiteral("insert into p_other (id) values (2)"));

    cs::ReleasePendingStatements(dm().adoc.connectionName());
    {
        cs::TransactionGuard guard(dm());
        cs::Exec(dm(), QStringLiteral("insert into p_other (id) values (3)"));
        guard.commit();
    }
    // Releasing the statements keeps the two loaded rows and the rest still pending.
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_TRUE(ds.canFetchMore());
    ds.fetchAll();
    EXPECT_EQ(ids(ds), range(1, 10));
    // p_other holds the rows from both connections (2 and 3).
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from p_other")).toInt(), 2);
}

CS_ON_EVERY_BACKEND(DataSetPagingTest);
