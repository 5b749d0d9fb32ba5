// Frame costs on each backend: creating a company, a posting-sized burst of
// bound inserts inside one writer transaction, reading a list into a dataset,
// and mnemonic codes. Prints milliseconds per backend and the ratio of
// PostgreSQL to SQLite, both measured in this run.
#include "BenchSupport.h"
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/frame/TWEXTOOL.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using bench::TimeIt;
using bench::Timings;

Timings run(const cs::ConnectionConfig& config)
{
    Timings out;
    std::unique_ptr<Tdm> dm;
    out.put("create company",
            TimeIt(
                [&] {
                    dm.reset();
                    dm = bench::FreshCompany(config);
                },
                1));
    cs::Exec(*dm, QStringLiteral("create table b_rows (id integer not null primary key, name varchar(40), qty numeric(18,4))"));
    int base = 0;
    out.put("2000 bound inserts in one transaction", TimeIt([&] {
                cs::TransactionGuard guard(*dm);
                QSqlQuery q(dm->adoc);
                for (int i = 0; i < 2000; ++i)
                    cs::Exec(q, QStringLiteral("insert into b_rows (id, name, qty) values (?, ?, ?)"),
                             {++base, QStringLiteral("物料%1").arg(i), i * 1.25});
                guard.commit();
            }));
    TWEXTOOL tool(*dm);
    out.put("read 6000 rows into a dataset", TimeIt([&] {
                cs::DataSet ds;
                tool.OpenSql(ds, QStringLiteral("select id, name, qty from b_rows order by name"));
            }));
    out.put("1000 mnemonic codes of 8 characters", TimeIt([&] {
                for (int i = 0; i < 1000; ++i)
                    tool.PinyinInitials(QStringLiteral("北京仓鼠商贸公司"));
            }));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::PrintTable(bench::Table("frame"), bench::RunOnBackends(dir, run));
    return 0;
}
