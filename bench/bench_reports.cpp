// Reports on a large company: stock status (top level and one drill level),
// the stock card of an item with 100,000 lines (first page shown), and the
// sales summaries by customer and by item over one year, each beside its
// floor measured in the same run: the same totals by one plain group by over
// dbjlsub. Then posting with and without the index the movement reports add.
//
// The company is written by set-based inserts (a recursive numbers query):
// 5,000 items under 50 categories, 3 warehouses, 500 parties, 3 years of
// posted documents of five lines: 100,000 lines by default, to keep
// scripts/bench short, and 1,000,000 with `bench_reports full`. One line in
// ten is of the same item, the one whose stock card is read.
#include "BenchSupport.h"

#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/inventory/DocumentCommands.h"
#include "core/reports/Reports.h"
#include "core/system/tdblink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

int gLines = 100000;
const int kItems = 5000, kCategories = 50, kParties = 500;
const int kHotItem = kCategories + 1; // the item of every tenth line

QString code5(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// Master data: a few thousand rows, one insert each inside one transaction.
void masterData(Tdm& dm)
{
    cs::TransactionGuard guard(dm);
    for (int w = 1; w <= 3; ++w)
        cs::Exec(dm, QStringLiteral("insert into jc_ckinfo (ID, CK_NO, CK_MC) values (?, ?, ?)"),
                 {w, QStringLiteral("0%1").arg(w), QStringLiteral("仓库%1").arg(w)});
    for (int p = 1; p <= kParties; ++p)
        cs::Exec(dm, QStringLiteral("insert into jc_dwinfo (ID, dw_no, dw_mc, dw_lx, dw_sjbm, dw_bcbm) values (?, ?, ?, ?, '00000', ?)"),
                 {p, QStringLiteral("D%1").arg(p), QStringLiteral("单位%1").arg(p), p <= 100 ? QStringLiteral("G") : QStringLiteral("K"),
                  code5(p)});
    for (int c = 1; c <= kCategories; ++c)
        cs::Exec(dm,
                 QStringLiteral("insert into jc_wpinfo (ID, WP_NO, WP_MC, WP_SJBM, WP_CCBM, WP_SFXJ) values (?, ?, ?, '00000', ?, '*')"),
                 {c, QStringLiteral("C%1").arg(c), QStringLiteral("大类%1").arg(c), code5(c)});
    for (int i = 0; i < kItems; ++i) {
        const int category = i % kCategories + 1;
        cs::Exec(dm, QStringLiteral("insert into jc_wpinfo (ID, WP_NO, WP_MC, WP_SJBM, WP_CCBM, WP_SFXJ) values (?, ?, ?, ?, ?, '')"),
                 {kCategories + 1 + i, QStringLiteral("W%1").arg(i), QStringLiteral("物品%1").arg(i), code5(category),
                  code5(category) + code5(i / kCategories + 1)});
    }
    guard.commit();
}

// Headers and lines, each by one insert … select over a numbers query.
void history(Tdm& dm)
{
    const bool pg = dm.config().backend == cs::Backend::Postgres;
    const int documents = gLines / 5;
    const QString numbers = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ");
    const QString day = pg ? QStringLiteral("date '2021-01-01' + (i * 1095 / %1)").arg(documents)
                           : QStringLiteral("date('2021-01-01', '+' || (i * 1095 / %1) || ' days')").arg(documents);
    // Of 20 documents: 6 receipts, 10 deliveries, a sales return, a purchase
    // return, an other receipt and an other issue.
    const QString kind = QStringLiteral("case when i % 20 < 6 then 11 when i % 20 < 16 then 21 when i % 20 = 16 then 22"
                                        " when i % 20 = 17 then 12 when i % 20 = 18 then 13 else 23 end");
    cs::TransactionGuard guard(dm);
    cs::Exec(
        dm,
        QStringLiteral("insert into dbjl (ID, DJLX, DJRQ, DWID, ckid, sh, djbh) ") + numbers.arg(documents)
            + QStringLiteral(
                  "select i, %1, %2, case when i % 20 < 6 or i % 20 = 17 then i % 100 + 1 else 101 + i % 400 end, i % 3 + 1, 1, 'B' || i from n")
                  .arg(kind, day));
    cs::Exec(dm,
             QStringLiteral("insert into dbjlsub (sub_id, sub_djlx, sub_djrq, sub_dwid, sub_ckid, sub_sh, sub_shrq, sub_fg, sub_wpid,"
                            " sub_wpsl, sub_wpdj, sub_wpje, sub_cbj, sub_blxh) ")
                 + numbers.arg(gLines)
                 + QStringLiteral("select d.ID, d.DJLX, d.DJRQ, d.DWID, d.ckid, 1, d.DJRQ,"
                                  " case when d.DJLX in (11, 13, 22) then 1 else -1 end,"
                                  " case when i % 10 = 0 then %1 else %2 + ((i % %3) * 7919) % %3 end,"
                                  " 1 + i % 10, 1 + i % 50, (1 + i % 10) * (1 + i % 50), (1 + i % 50) * 0.5, i"
                                  " from n join dbjl d on d.ID = (i - 1) / 5 + 1")
                       .arg(kHotItem)
                       .arg(kCategories + 1)
                       .arg(kItems));
    guard.commit();
    cs::Exec(dm, QStringLiteral("analyze"));
}

double timeRows(Tdm& dm, const QString& sql, const QVariantList& params = {})
{
    return bench::TimeIt([&] {
        QSqlQuery q(dm.adoc);
        q.setForwardOnly(true);
        cs::Exec(q, sql, params);
        int n = 0;
        while (q.next())
            ++n;
    });
}

double timeReport(Tdm& dm, const QString& name, const cs::ReportParams& p)
{
    return bench::TimeIt([&] { cs::RunReport(dm, name, p); });
}

// Posting of five-line receipts through the engine, in ms per document.
double posting(Tdm& dm, int documents, const QDate& date)
{
    static int number = 0;
    return bench::TimeIt(
               [&] {
                   for (int d = 0; d < documents; ++d) {
                       cs::DocumentHeader h;
                       h.type = 11;
                       h.date = date;
                       h.partyId = 1;
                       h.warehouseId = 1;
                       h.number = QStringLiteral("P%1").arg(++number);
                       QVector<cs::DocumentLine> lines;
                       for (int k = 0; k < 5; ++k) {
                           cs::DocumentLine l;
                           l.itemId = kCategories + 1 + (number * 5 + k) % kItems;
                           l.quantity = 2;
                           l.price = l.priceExTax = l.costPrice = 3;
                           l.amount = 6;
                           l.discountFactor = 1;
                           lines << l;
                       }
                       cs::SaveAndPostDocument(dm, h, lines);
                   }
               },
               1)
        / documents;
}

bench::Timings run(const cs::ConnectionConfig& config)
{
    bench::PrintedTimings out;
    auto dm = bench::FreshCompany(config);
    Tdm::setCurrent(dm.get());
    masterData(*dm);
    QElapsedTimer load;
    load.start();
    history(*dm);
    std::printf("  %s: %d lines written in %.1f s\n", config.backend == cs::Backend::Postgres ? "PostgreSQL" : "SQLite", gLines,
                load.elapsed() / 1000.0);
    std::fflush(stdout);

    const QString floorStock = QStringLiteral(
        "select sub_wpid, sum(sub_wpsl * sub_fg), sum(sub_wpsl * sub_fg * sub_cbj) from dbjlsub where sub_sh = 1 group by sub_wpid");
    cs::ReportParams top;
    out.put("floor: stock by item, group by", timeRows(*dm, floorStock));
    out.put("库存状况 top level", timeReport(*dm, QStringLiteral("库存状况"), top));
    cs::ReportParams level = top;
    level.parentCode = code5(1);
    out.put("库存状况 one drill level", timeReport(*dm, QStringLiteral("库存状况"), level));
    level.batch = true;
    out.put("库存状况 one drill level by batch", timeReport(*dm, QStringLiteral("库存状况"), level));

    cs::ReportParams card;
    card.itemId = kHotItem;
    card.from = QDate(2000, 1, 1);
    card.to = QDate(2100, 1, 1);
    out.put("floor: card item sum, group by",
            timeRows(*dm, QStringLiteral("select sum(sub_wpsl * sub_fg) from dbjlsub where sub_wpid = ? and sub_sh = 1"), {kHotItem}));
    const cs::ReportDef& cardReport = cs::FindReport(QStringLiteral("库存明细账"));
    out.put("库存明细账 " + std::to_string(gLines / 10) + " lines, first page", bench::TimeIt([&] {
                cs::DataSet rows;
                cs::OpenReport(*dm, cardReport, card, rows);
            }));
    out.put("库存明细账 " + std::to_string(gLines / 10) + " lines, all rows", timeReport(*dm, QStringLiteral("库存明细账"), card));

    cs::ReportParams year;
    year.from = QDate(2022, 1, 1);
    year.to = QDate(2022, 12, 31);
    const QString floorSales
        = QStringLiteral("select sub_dwid, sub_wpid, sum(sub_wpsl * -sub_fg), sum(sub_wpje * -sub_fg) from dbjlsub"
                         " where sub_djlx in (21, 22) and sub_djrq >= ? and sub_djrq <= ? and sub_sh = 1 group by sub_dwid, sub_wpid");
    out.put("floor: sales by customer and item, group by", timeRows(*dm, floorSales, {year.from, year.to}));
    out.put("销售汇总表 (by customer), one year", timeReport(*dm, QStringLiteral("销售汇总表"), year));
    out.put("销售商品汇总表 (by item), one year", timeReport(*dm, QStringLiteral("销售商品汇总表"), year));

    // Posting beside the report index: with it, then without it. The
    // generated history sells more than it buys: negative stock is allowed.
    cs::Exec(*dm, QStringLiteral("update sys_xtcs set value1 = 1 where ID = 5"));
    tdblink::of(*dm).LoadParameters();
    const QDate today(2024, 6, 1);
    out.put("posting per document, with report index", posting(*dm, 200, today));
    cs::Exec(*dm, QStringLiteral("drop index ix_dbjlsub_kind_date"));
    out.put("posting per document, without report index", posting(*dm, 200, today));
    Tdm::setCurrent(nullptr);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("full"))
        gLines = 1000000;
    QTemporaryDir dir;
    const bench::Results results = bench::RunOnBackends(dir, run);
    bench::Table table("reports on a generated company", 44);
    // Each report beside its floor of the same backend.
    table.extraTitle = "vs floor";
    table.extra = [&](const std::string& name, double sqliteMs, const double* pgMs) -> std::string {
        const char* floorName = nullptr;
        if (name.rfind("库存状况", 0) == 0)
            floorName = "floor: stock by item, group by";
        else if (name.rfind("库存明细账", 0) == 0)
            floorName = "floor: card item sum, group by";
        else if (name.rfind("销售", 0) == 0)
            floorName = "floor: sales by customer and item, group by";
        if (!floorName)
            return {};
        char cell[64];
        const double s = sqliteMs / results.sqlite.ms.at(floorName);
        if (pgMs && results.pg.ms.count(floorName))
            std::snprintf(cell, sizeof cell, "%.2f / %.2f", s, *pgMs / results.pg.ms.at(floorName));
        else
            std::snprintf(cell, sizeof cell, "%.2f", s);
        return cell;
    };
    table.extraWidth = 14;
    bench::PrintTable(table, results);
    return 0;
}
