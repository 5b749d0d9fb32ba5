// The account ledger at size: one account with 100,000 rows over 1,000 days
// and 20,000 rows of other accounts. Times what the account detail does when
// it opens (the ordered statement with its window-sum running balance, every
// row read, the cursor put on the last row) beside a plain select of the same
// rows read the same way, and the balance list; prints milliseconds and the
// ratio of the detail to the plain select, measured in this run.
#include "BenchSupport.h"
#include "core/db/DataSet.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/frame/TWEXTOOL.h"
#include "core/money/Accounts.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using bench::BulkInsert;
using bench::TimeIt;
using bench::Timings;

constexpr int kAccountRows = 100000;
constexpr int kOtherRows = 20000;
constexpr int kDays = 1000;
const QDate kFirstDay(2021, 1, 1);

void fill(Tdm& dm)
{
    cs::TransactionGuard guard(dm);
    for (int id = 1; id <= 3; ++id)
        cs::Exec(dm, QStringLiteral("insert into jc_zkinfo (ID, zk_mc, zk_lx) values (?, ?, 'Y')"), {id, QStringLiteral("账户%1").arg(id)});
    BulkInsert rows(dm, QStringLiteral("zw_zkjl"),
                    {QStringLiteral("zkid"), QStringLiteral("djrq"), QStringLiteral("zjje"), QStringLiteral("jsje"), QStringLiteral("zy"),
                     QStringLiteral("djlx"), QStringLiteral("djid"), QStringLiteral("djbh"), QStringLiteral("xh")});
    const int total = kAccountRows + kOtherRows;
    const int perDay = total / kDays;
    for (int i = 0; i < total; ++i) {
        const QDate day = kFirstDay.addDays(i / perDay);
        // Every sixth row belongs to another account; the rest to account 1.
        const int account = i % 6 == 5 ? 2 + i % 2 : 1;
        const bool in = i % 3 != 0;
        const double amount = (i % 9973) * 1.0001 + 0.1;
        rows.add({account, day, in ? amount : 0.0, in ? 0.0 : amount, QStringLiteral("摘要%1").arg(i % 50), in ? 31 : 32, i + 1,
                  QStringLiteral("SK%1").arg(i, 8, 10, QLatin1Char('0')),
                  day.toString(QStringLiteral("yyyyMMdd")).toLongLong() * 1000000 + i % perDay + 1});
    }
    rows.flush();
    guard.commit();
}

// What a grid screen does with a statement: every row read, the last one current.
int openAtLastRow(Tdm& dm, const QString& sql, int account)
{
    cs::DataSet ds;
    TWEXTOOL(dm).OpenSql(ds, sql, {account});
    ds.setCurrent(ds.recordCount() - 1);
    return ds.recordCount();
}

Timings run(const cs::ConnectionConfig& config)
{
    Timings out;
    std::unique_ptr<Tdm> dm = bench::FreshCompany(config);
    out.put("fill: 120,000 ledger rows", TimeIt([&] { fill(*dm); }, 1));
    if (config.backend == cs::Backend::Postgres)
        cs::Exec(*dm, QStringLiteral("analyze"));
    const int account = 1;
    const int rows = openAtLastRow(*dm, cs::AccountDetailSql(), account);
    std::printf("account 1 holds %d rows on %s\n", rows, config.backend == cs::Backend::Postgres ? "PostgreSQL" : "SQLite");
    out.put("account detail, open at last row", TimeIt([&] { openAtLastRow(*dm, cs::AccountDetailSql(), account); }));
    out.put("plain select of the same rows", TimeIt([&] {
                openAtLastRow(*dm,
                              QStringLiteral("select djbh, djrq, zy, zjje, jsje, djlx, djid from zw_zkjl"
                                             " where zkid = ? order by djrq, autoid"),
                              account);
            }));
    out.put("account balances (3 accounts)", TimeIt([&] {
                cs::DataSet ds;
                TWEXTOOL(*dm).OpenSql(ds, cs::AccountBalancesSql());
            }));
    out.put("AccountBalance of the large account", TimeIt([&] { cs::AccountBalance(*dm, account); }));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::Table table("account ledger, one account of 100,000 rows", 40, 10, 9);
    table.extraTitle = "vs plain";
    // The detail's cost beside the plain select's, on each backend.
    static Timings sqlite, pg;
    const bench::Results results = bench::RunOnBackends(dir, run);
    sqlite = results.sqlite;
    pg = results.pg;
    table.extra = [](const std::string& name, double ms, const double* pgMs) {
        if (name != "account detail, open at last row")
            return std::string();
        const auto ratio = [](const Timings& t, double detail) {
            const auto plain = t.ms.find("plain select of the same rows");
            return plain == t.ms.end() || plain->second == 0 ? 0.0 : detail / plain->second;
        };
        char cell[48];
        if (pgMs)
            std::snprintf(cell, sizeof cell, "%.2f / %.2f", ratio(sqlite, ms), ratio(pg, *pgMs));
        else
            std::snprintf(cell, sizeof cell, "%.2f", ratio(sqlite, ms));
        return std::string(cell);
    };
    table.extraWidth = 14;
    bench::PrintTable(table, results);
    return 0;
}
