// Frame costs on each backend: creating a company, a posting-sized burst of
// bound inserts inside one writer transaction, reading a list into a dataset,
// and mnemonic codes. Prints milliseconds per backend and the ratio of
// PostgreSQL to SQLite, both measured in this run.
#include "db/Schema.h"
#include "db/Sql.h"
#include "db/Tdm.h"
#include "db/TransactionGuard.h"
#include "frame/TWEXTOOL.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>

namespace {

struct Timings {
    std::map<std::string, double> ms;
};

double timeIt(const std::function<void()>& f, int repeat = 3)
{
    double best = 1e18;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

Timings run(const cs::ConnectionConfig& config)
{
    Timings out;
    std::unique_ptr<Tdm> dm;
    out.ms["create company"] = timeIt([&] {
        dm.reset();
        if (config.backend == cs::Backend::Sqlite)
            QFile::remove(config.file);
        else {
            Tdm admin(config, QStringLiteral("bench_admin"));
            cs::Exec(admin, QStringLiteral("drop schema public cascade"));
            cs::Exec(admin, QStringLiteral("create schema public"));
        }
        dm = cs::OpenCompany(config, QStringLiteral("bench"));
    }, 1);
    cs::Exec(*dm, QStringLiteral("create table b_rows (id integer not null primary key, name varchar(40), qty numeric(18,4))"));
    int base = 0;
    out.ms["2000 bound inserts in one transaction"] = timeIt([&] {
        cs::TransactionGuard guard(*dm);
        QSqlQuery q(dm->adoc);
        for (int i = 0; i < 2000; ++i)
            cs::Exec(q, QStringLiteral("insert into b_rows (id, name, qty) values (?, ?, ?)"),
                     {++base, QStringLiteral("物料%1").arg(i), i * 1.25});
        guard.commit();
    });
    TWEXTOOL tool(*dm);
    out.ms["read 6000 rows into a dataset"] = timeIt([&] {
        cs::DataSet ds;
        tool.OpenSql(ds, QStringLiteral("select id, name, qty from b_rows order by name"));
    });
    out.ms["1000 mnemonic codes of 8 characters"] = timeIt([&] {
        for (int i = 0; i < 1000; ++i)
            tool.PinyinInitials(QStringLiteral("北京仓鼠商贸公司"));
    });
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    cs::ConnectionConfig sqlite;
    sqlite.file = dir.filePath(QStringLiteral("bench.db"));
    const Timings s = run(sqlite);
    Timings p;
    const QString pgUrl = qEnvironmentVariable("CANGSHU_TEST_PG");
    if (!pgUrl.isEmpty()) {
        cs::ConnectionConfig pg;
        QString err;
        cs::ConnectionFromUrl(pgUrl, &pg, &err);
        p = run(pg);
    }
    std::printf("%-40s %12s %12s %8s\n", "frame", "SQLite ms", "PG ms", "PG/SQLite");
    for (const auto& [name, ms] : s.ms) {
        if (p.ms.count(name))
            std::printf("%-40s %12.2f %12.2f %8.2f\n", name.c_str(), ms, p.ms.at(name), p.ms.at(name) / ms);
        else
            std::printf("%-40s %12.2f %12s %8s\n", name.c_str(), ms, "-", "-");
    }
    return 0;
}
