// Stock-take at size, on each backend: a company of 5,000 items in two
// warehouses with 1,000,000 posted lines (written with set-based inserts,
// not through the engine), then
//  1. generating the count sheet of 10,000 rows, against the floor of one
//     plain insert … select of the same grouped rows;
//  2. adjusting one warehouse whose sheet has 1,000 differing items (500
//     short, 500 over): a loss and an overflow report of 500 lines each,
//     saved and posted through the engine.
// `quick` runs a tenth of the lines.
#include "BenchSupport.h"
#include "PostedCompany.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/StockTake.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using bench::TimeIt;
using bench::Timings;

int lines = 1000000;
constexpr int kItems = 5000;
constexpr int kLinesPerDocument = 100;

// Best of three runs of f, the sheet of `day` deleted before each outside the timing.
double fromEmptySheet(Tdm& dm, const QDate& day, const std::function<void()>& f)
{
    double best = 1e18;
    for (int i = 0; i < 3; ++i) {
        cs::DeleteStockTake(dm, day);
        QElapsedTimer once;
        once.start();
        f();
        best = std::min(best, once.nsecsElapsed() / 1e6);
    }
    return best;
}

Timings run(const cs::ConnectionConfig& config)
{
    Timings t;
    auto dm = bench::FreshCompany(config);
    QElapsedTimer built;
    built.start();
    const bench::PostedCompany company = bench::FillPostedCompany(*dm, lines, kItems, kLinesPerDocument);
    const int* stores = company.stores;
    std::fprintf(stderr, "company of %d lines built in %.1f s\n", lines, built.nsecsElapsed() / 1e9);
    const QDate today = TWEXTOOL(*dm).ServerDate();

    int rows = 0;
    t.put("generate sheet (10,000 rows)", fromEmptySheet(*dm, today, [&] { rows = cs::GenerateStockTake(*dm, today).rows; }));
    if (rows != 2 * kItems)
        std::fprintf(stderr, "the sheet has %d rows, expected %d\n", rows, 2 * kItems);
    // The floor: the same grouped rows by one plain insert … select.
    t.put("floor: one insert ... select", fromEmptySheet(*dm, today, [&] {
              cs::TransactionGuard guard(*dm);
              cs::Exec(*dm,
                       QStringLiteral("insert into CK_PDDA (ckid, wpid, kcsl, pdsl, cl, djrq, bz)"
                                      " select s.sub_ckid, s.sub_wpid, sum(s.sub_fg * s.sub_wpsl), sum(s.sub_fg * s.sub_wpsl), 0, ?, ''"
                                      " from dbjlsub s join dbjl d on d.ID = s.sub_id where d.DJRQ <= ? and d.sh = 1"
                                      " group by s.sub_ckid, s.sub_wpid"),
                       {today, today});
              guard.commit();
          }));

    cs::DeleteStockTake(*dm, today);
    cs::GenerateStockTake(*dm, today);
    cs::Exec(*dm, QStringLiteral("update CK_PDDA set pdsl = kcsl - 1, cl = -1 where ckid = ? and wpid % 10 = 0 and kcsl >= 1"),
             {stores[0]});
    cs::Exec(*dm, QStringLiteral("update CK_PDDA set pdsl = kcsl + 2, cl = 2 where ckid = ? and wpid % 10 = 5"), {stores[0]});
    cs::StockTakeAdjustment made;
    t.put("adjust 1,000 differences (2 x 500 lines)", TimeIt([&] { made = cs::AdjustStockTake(*dm, today, stores[0]); }, 1));
    if (made.lossLines != 500 || made.overflowLines != 500)
        std::fprintf(stderr, "adjusted %d and %d lines, expected 500 each\n", made.lossLines, made.overflowLines);
    return t;
}

void summary(const char* backend, const Timings& t, double adjustGoalMs)
{
    const double generate = t.ms.at("generate sheet (10,000 rows)");
    const double floorMs = t.ms.at("floor: one insert ... select");
    const double adjust = t.ms.at("adjust 1,000 differences (2 x 500 lines)");
    std::printf("%s: generating %.0f ms = %.2fx the plain insert ... select (goal: within 3x%s); adjusting %.0f ms (goal: under %.0f s)\n",
                backend, generate, generate / floorMs, std::string(backend) == "SQLite" ? ", under 2 s" : "", adjust, adjustGoalMs / 1000);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("quick")))
        lines /= 10;
    QTemporaryDir dir;
    const bench::Results results = bench::RunOnBackends(dir, run);
    bench::PrintTable(bench::Table("stock-take", 44, 11, 9, 1), results);
    summary("SQLite", results.sqlite, 5000);
    if (!results.pg.order.empty())
        summary("PostgreSQL", results.pg, 15000);
    return 0;
}
