// The company check at size, on each backend: 5,000 items in two warehouses
// and 1,000,000 posted lines (bench::FillPostedCompany, a consistent company),
// then the whole check against the floor of one plain sum over the same
// lines. On SQLite the check must stay within 10 s, and it must find nothing.
// `quick` runs a tenth of the lines.
#include "BenchSupport.h"
#include "PostedCompany.h"
#include "core/check/CompanyCheck.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace {

using bench::TimeIt;
using bench::Timings;

int lines = 1000000;
constexpr int kItems = 5000;
constexpr int kLinesPerDocument = 100;
constexpr double kBudgetMs = 10000;
int problemsFound = 0;

Timings run(const cs::ConnectionConfig& config)
{
    Timings t;
    auto dm = bench::FreshCompany(config);
    t.put("build the company (not timed against)", TimeIt([&] { bench::FillPostedCompany(*dm, lines, kItems, kLinesPerDocument); }, 1));
    if (dm->backend() == cs::Backend::Postgres)
        cs::Exec(*dm, QStringLiteral("analyze"));
    t.put("floor: select sum(sub_wpsl) over the lines",
          TimeIt([&] { cs::Scalar(*dm, QStringLiteral("select sum(sub_wpsl) from dbjlsub where sub_sh = 1")); }));
    QList<cs::CheckProblem> problems;
    t.put("company check", TimeIt([&] { problems = cs::CheckCompany(*dm); }));
    problemsFound += int(problems.size());
    for (const cs::CheckProblem& p : std::as_const(problems).mid(0, 5))
        std::fprintf(stderr, "unexpected problem: [%s] %s\n", qPrintable(p.category), qPrintable(p.text));
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "quick")
        lines /= 10;
    QTemporaryDir dir;
    const bench::Results r = bench::RunOnBackends(dir, run);
    std::printf("%d posted lines, %d items\n", lines, kItems);
    const double floorMs = r.sqlite.ms.at("floor: select sum(sub_wpsl) over the lines");
    bench::Table table("company check", 44, 12, 8, 0);
    table.extraTitle = "SQLite";
    table.extra = [&](const std::string& name, double sqliteMs, const double*) {
        if (name != "company check")
            return std::string();
        char text[64];
        std::snprintf(text, sizeof text, "%.1f× floor, %s", sqliteMs / floorMs, sqliteMs <= kBudgetMs ? "≤10 s" : "OVER 10 s");
        return std::string(text);
    };
    table.extraWidth = 24;
    bench::PrintTable(table, r);
    if (problemsFound > 0)
        std::printf("the check found %d problems in a consistent company\n", problemsFound);
    return r.sqlite.ms.at("company check") <= kBudgetMs && problemsFound == 0 ? 0 : 1;
}
