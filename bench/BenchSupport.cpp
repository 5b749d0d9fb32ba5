/*
 * Holds helpers shared by the benchmarks. BulkInsert collects bound values and sends a multi-row
 * insert every 25 rows or on flush. TimeIt keeps the fastest of several runs, and Timings
 * remembers the order in which names were first put. ClearCompany and FreshCompany give an empty,
 * migrated company. RunOnBackends always runs SQLite and runs PostgreSQL only when the environment
 * names a server. PrintTable then lines up the PostgreSQL values by name beside the SQLite rows.
 */
#include "BenchSupport.h"

#include "core/db/Schema.h"
#include "core/db/Sql.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace bench {

// The query is built on the company's connection once and reused for every batch.
BulkInsert::BulkInsert(Tdm& dm, QString table, QStringList columns) : q_(dm.adoc), table_(std::move(table)), columns_(std::move(columns)) {}

void BulkInsert::add(const QVariantList& row)
{
    // Values are appended flat, so each row must supply exactly one value per column, in column
    // order.
    params_ << row;
    // The 25th row sends a batch on its own; callers must call flush for the remainder. For
    // example, 60 rows send two batches here and leave 10 for flush.
    if (++rows_ == kBatchRows)
        flush();
}

void BulkInsert::flush()
{
    // With nothing buffered no statement is sent, since an insert with an empty values list is not
    // valid SQL.
    if (rows_ == 0)
        return;
    // For three columns one row's marks are "(?,?,?)"; a full batch repeats this 25 times, joined
    // by commas.
    const QString one = QLatin1Char('(') + QStringList(columns_.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    // The same statement on the same query stays prepared between batches.
    cs::Exec(q_,
             QStringLiteral("insert into %1 (%2) values %3")
                 .arg(table_, columns_.join(QLatin1Char(',')), QStringList(rows_, one).join(QLatin1Char(','))),
             params_);
    params_.clear();
    rows_ = 0;
}

double TimeIt(const std::function<void()>& f, int repeat)
{
    // The start is high enough that the first run always replaces it; with repeat 0 the function
    // returns it unchanged.
    double best = 1e18;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void Timings::put(const std::string& name, double value)
{
    // Only the first put of a name adds it to the order; a later put replaces the value but keeps
    // its place.
    if (!ms.count(name))
        order.push_back(name);
    ms[name] = value;
}

void ClearCompany(const cs::ConnectionConfig& config)
{
    if (config.backend == cs::Backend::Sqlite) {
        QFile::remove(config.file);
    } else {
        // A separate connection drops the public schema with cascade, which takes every table in
        // it, and then re-creates the schema empty.
        Tdm admin(config, QStringLiteral("bench_admin"));
        cs::Exec(admin, QStringLiteral("drop schema public cascade"));
        cs::Exec(admin, QStringLiteral("create schema public"));
    }
}

std::unique_ptr<Tdm> FreshCompany(const cs::ConnectionConfig& config)
{
    ClearCompany(config);
    return cs::OpenCompany(config, QStringLiteral("bench"));
}

Results RunOnBackends(const QTemporaryDir& dir, const std::function<Timings(const cs::ConnectionConfig&)>& run)
{
    Results out;
    cs::ConnectionConfig sqlite;
    sqlite.file = dir.filePath(QStringLiteral("bench.db"));
    out.sqlite = run(sqlite);
    // PostgreSQL runs only when the variable is non-empty; if the URL fails to parse, the error
    // goes to stderr and pg stays empty.
    const QString pgUrl = qEnvironmentVariable("CANGSHU_TEST_PG");
    if (!pgUrl.isEmpty()) {
        cs::ConnectionConfig pg;
        QString err;
        if (cs::ConnectionFromUrl(pgUrl, &pg, &err))
            out.pg = run(pg);
        else
            std::fprintf(stderr, "%s\n", qPrintable(err));
    }
    return out;
}

void PrintTable(const Table& t, const Results& r)
{
    std::printf("%-*s %*s %*s %*s", t.nameWidth, t.title, t.msWidth, "SQLite ms", t.msWidth, "PG ms", t.ratioWidth, "PG/SQLite");
    if (t.extraTitle)
        std::printf(" %*s", t.extraWidth, t.extraTitle);
    std::printf("\n");
    // Rows follow the SQLite order, so a name measured only on PostgreSQL is never printed.
    for (const std::string& name : r.sqlite.order) {
        const double ms = r.sqlite.ms.at(name);
        const auto pg = r.pg.ms.find(name);
        const double* pgMs = pg == r.pg.ms.end() ? nullptr : &pg->second;
        std::printf("%-*s %*.*f", t.nameWidth, name.c_str(), t.msWidth, t.msDecimals, ms);
        if (pgMs)
            std::printf(" %*.*f %*.2f", t.msWidth, t.msDecimals, *pgMs, t.ratioWidth, *pgMs / ms);
        else
            std::printf(" %*s %*s", t.msWidth, "-", t.ratioWidth, "-");
        if (t.extra) {
            const std::string cell = t.extra(name, ms, pgMs);
            if (!cell.empty())
                std::printf(" %s", cell.c_str());
        }
        std::printf("\n");
    }
}

void PrintedTimings::put(const std::string& name, double ms, int rows)
{
    Timings::put(name, ms);
    // The default row count of -1 leaves the row count out of the line.
    if (rows >= 0)
        std::printf("    %-48s %10.2f ms  (%d rows)\n", name.c_str(), ms, rows);
    else
        std::printf("    %-48s %10.2f ms\n", name.c_str(), ms);
    // Flushing makes each line appear as soon as it is measured, even when stdout is a pipe or a
    // file.
    std::fflush(stdout);
}

} // namespace bench
