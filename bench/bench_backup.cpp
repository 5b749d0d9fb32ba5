// Backup and restore of a company at size: 100,000 documents with 1,000,000
// lines (plus the demo's master data), backed up to a file and restored
// over a changed company. Prints the milliseconds of each step per backend;
// on SQLite backup + restore must stay under a minute.
// BENCH_BACKUP_LINES sets the number of lines (a multiple of 10).
#include "BenchSupport.h"
#include "core/backup/Backup.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/demo/DemoCompany.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using bench::TimeIt;
using bench::Timings;

// Lines are grouped ten to a document, so 1,000,000 lines make 100,000 headers.
constexpr int kLinesPerDocument = 10;
// One minute, the limit that SQLite's backup plus restore must stay under.
constexpr double kBudgetMs = 60000;

int lineCount()
{
    // The value reads as 0 when the variable is unset or not a number; that and any negative value
    // fall back to 1,000,000.
    const int wanted = qEnvironmentVariableIntValue("BENCH_BACKUP_LINES");
    return wanted > 0 ? wanted : 1000000;
}

// Headers and lines made by the database itself from a number series: the
// fastest bulk insert either backend has. Dates spread over 1,000 days; the
// keys follow the demo company's own documents.
void fill(Tdm& dm, int lines)
{
    // New header IDs start after the demo company's highest ID, or after 0 when there are none.
    const int base = cs::Scalar(dm, QStringLiteral("select coalesce(max(ID), 0) from dbjl")).toInt();
    const int documents = lines / kLinesPerDocument;
    const bool sqlite = dm.backend() == cs::Backend::Sqlite;
    // SQLite builds the series from 1 to the bound count with a recursive CTE; PostgreSQL uses
    // generate_series. Each statement binds the count as its only parameter.
    const QString series
        = sqlite ? QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) ") : QString();
    const QString from = sqlite ? QStringLiteral(" from n") : QStringLiteral(" from generate_series(1, ?) as n(i)");
    // %1 is replaced by an index expression, and the date falls that index modulo 1000 days after
    // 2021-01-01.
    const QString day
        = sqlite ? QStringLiteral("date('2021-01-01', '+' || (%1 % 1000) || ' days')") : QStringLiteral("date '2021-01-01' + (%1 % 1000)");
    cs::TransactionGuard guard(dm);
    cs::Exec(dm,
             series
                 + QStringLiteral("insert into dbjl (ID, sh, DJRQ, DWID, DJLX, djbh, ckid, zdr)"
                                  " select %2 + i, 1, %1, 1 + i % 30, 11, 'RK' || i, 1 + i % 3, '管理员'")
                       .arg(day.arg(QStringLiteral("i")))
                       .arg(base)
                 + from,
             {documents});
    cs::Exec(dm,
             series
                 + QStringLiteral("insert into dbjlsub (sub_id, sub_fg, sub_wpid, sub_wpsl, sub_wpdj, sub_wpje, sub_cbj,"
                                  " sub_ckid, sub_djrq, sub_djlx, sub_dwid, sub_sh, sub_djbh, sub_blxh)"
                                  " select %3 + 1 + (i - 1) / %1, 1, 1 + i % 60, 1 + i % 17, 10.25, (1 + i % 17) * 10.25, 9.5,"
                                  " 1 + i % 3, %2, 11, 1 + i % 30, 1, 'RK' || (1 + (i - 1) / %1), 20210101100000 + i")
                       .arg(kLinesPerDocument)
                       .arg(day.arg(QStringLiteral("((i - 1) / %1)").arg(kLinesPerDocument)))
                       .arg(base)
                 + from,
             {lines});
    guard.commit();
}

Timings run(const cs::ConnectionConfig& config, const QString& file)
{
    Timings t;
    const int lines = lineCount();
    auto dm = bench::FreshCompany(config);
    // The company is set as current here and reset to null before run returns.
    Tdm::setCurrent(dm.get());
    cs::CreateDemoCompany(*dm);
    // Demo lines are counted before the fill, so the restore check can expect demoLines + lines.
    const int demoLines = cs::Scalar(*dm, QStringLiteral("select count(*) from dbjlsub")).toInt();
    t.put("fill lines (not part of the budget)", TimeIt([&] { fill(*dm, lines); }, 1));

    t.put("backup", TimeIt([&] { cs::BackupCompany(*dm, file); }, 1));
    std::printf("  %s: backup file %.1f MB\n", config.backend == cs::Backend::Sqlite ? "SQLite" : "PostgreSQL",
                QFileInfo(file).size() / 1048576.0);
    // Deleting the even sub_id lines changes the company, so the count after restore shows that
    // the file's data replaced it.
    cs::Exec(*dm, QStringLiteral("delete from dbjlsub where sub_id % 2 = 0"));
    t.put("restore", TimeIt([&] { cs::RestoreCompany(*dm, file); }, 1));
    const int restored = cs::Scalar(*dm, QStringLiteral("select count(*) from dbjlsub")).toInt();
    if (restored != demoLines + lines)
        std::fprintf(stderr, "restored %d lines, expected %d\n", restored, demoLines + lines);
    // This is the sum of the two timings, not a separate measurement.
    t.put("backup + restore", t.ms.at("backup") + t.ms.at("restore"));
    Tdm::setCurrent(nullptr);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const bench::Results r = bench::RunOnBackends(dir, [&](const cs::ConnectionConfig& c) {
        // Each backend backs up to its own file in the temporary directory.
        return run(c, dir.filePath(c.backend == cs::Backend::Sqlite ? QStringLiteral("sqlite.bak") : QStringLiteral("pg.bak")));
    });
    std::printf("%d document lines\n", lineCount());
    // A precision of 0 prints whole milliseconds.
    bench::Table table("backup and restore", 40, 12, 10, 0);
    table.extraTitle = "SQLite<1min";
    table.extra = [](const std::string& name, double sqliteMs, const double*) {
        // Only the backup + restore row shows "yes" or "NO", judged on the SQLite time alone.
        return name == "backup + restore" ? std::string(sqliteMs < kBudgetMs ? "yes" : "NO") : std::string();
    };
    bench::PrintTable(table, r);
    // The exit status is 1 when SQLite's backup plus restore reaches the one-minute budget; the
    // PostgreSQL time does not affect it.
    return r.sqlite.ms.at("backup + restore") < kBudgetMs ? 0 : 1;
}
