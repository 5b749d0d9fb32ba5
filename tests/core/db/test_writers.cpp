// Several clients writing one company database at once.
#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"
#include "support/CompanyDb.h"

#include <QSet>
#include <thread>

using namespace cs::test;

class WritersTest : public CompanyTest {};

// Two clients take "largest key + 1" inside their writer transactions; the
// writer rule must leave no key lost or taken twice.
TEST_P(WritersTest, LargestKeyPlusOneFromTwoClients)
{
    cs::Exec(dm(), QStringLiteral("create table t_keys (id integer not null primary key, who varchar(10))"));
    constexpr int kEach = 200;
    std::vector<QString> errors(2);
    auto client = [&](int n) {
        try {
            Tdm conn(config_, QStringLiteral("client%1").arg(n));
            for (int i = 0; i < kEach; ++i) {
                cs::TransactionGuard guard(conn);
                const int next = cs::Scalar(conn, QStringLiteral("select coalesce(max(id), 0) + 1 from t_keys")).toInt();
                cs::Exec(conn, QStringLiteral("insert into t_keys (id, who) values (?, ?)"), {next, QString::number(n)});
                guard.commit();
            }
        } catch (const std::exception& e) {
            errors[n] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(client, 0), b(client, 1);
    a.join();
    b.join();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_keys")).toInt(), 2 * kEach);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select max(id) from t_keys")).toInt(), 2 * kEach);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_keys where who = '0'")).toInt(), kEach);
}

// A reader is not blocked while another client holds the writer lock.
TEST_P(WritersTest, ReadersAreNotBlockedByAWriter)
{
    cs::Exec(dm(), QStringLiteral("create table t_read (id integer not null primary key)"));
    cs::Exec(dm(), QStringLiteral("insert into t_read (id) values (1)"));
    cs::TransactionGuard guard(dm());
    cs::Exec(dm(), QStringLiteral("insert into t_read (id) values (2)"));
    auto reader = openSecondConnection(QStringLiteral("reader"));
    EXPECT_EQ(cs::Scalar(*reader, QStringLiteral("select count(*) from t_read")).toInt(), 1); // sees only committed rows
    guard.rollback();
}

// A writer that waits past its connection's lock wait ends with the busy
// message and leaves nothing behind; the holder's work is untouched.
TEST_P(WritersTest, AWriterThatWaitsTooLongIsToldAndWritesNothing)
{
    cs::Exec(dm(), QStringLiteral("create table t_wait (id integer not null primary key)"));
    cs::TransactionGuard holder(dm());
    cs::Exec(dm(), QStringLiteral("insert into t_wait (id) values (1)"));

    cs::ConnectionConfig impatient = config_;
    impatient.lockWaitMs = 200;
    QString told;
    std::thread other([&] {
        try {
            Tdm conn(impatient, QStringLiteral("impatient"));
            cs::TransactionGuard guard(conn);
            cs::Exec(conn, QStringLiteral("insert into t_wait (id) values (2)"));
            guard.commit();
        } catch (const cs::Error& e) {
            told = e.text();
        }
    });
    other.join();
    holder.commit();
    EXPECT_EQ(told, cs::kLockBusyText);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_wait")).toInt(), 1);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select max(id) from t_wait")).toInt(), 1);
}

CS_ON_EVERY_BACKEND(WritersTest);
