// The purchase order reports on a large company: 20,000 purchase orders of
// 5 lines over two years (one in 20 completed by force), receipts against
// four orders in five (one receipt in ten left unposted, lines received in
// full or short by up to 3), and 100,000 sales delivery lines beside them.
// Each summary is timed beside its floor measured in the same run: the
// ordered quantity per supplier by one plain group by over the order lines.
#include "BenchSupport.h"

#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/reports/Reports.h"
#include "core/trade/OrderActualQuantity.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Parties 1 to kSuppliers are suppliers and party kSuppliers + 1 is the one customer the
// deliveries go to; the 20,000 delivery headers of 5 lines each give the 100,000 delivery lines.
const int kOrders = 20000, kLinesPerOrder = 5, kSuppliers = 200, kItems = 2000, kDeliveries = 20000;

// Pads to five digits, e.g. 7 gives "00007", the code each party and item takes under the parent
// code '00000'.
QString code5(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

void masterData(Tdm& dm)
{
    cs::TransactionGuard guard(dm);
    cs::Exec(dm, QStringLiteral("insert into jc_ckinfo (ID, CK_NO, CK_MC) values (1, '01', '总仓')"));
    // Runs one past kSuppliers, so parties 1 to 200 get type G and party 201 gets type K.
    for (int p = 1; p <= kSuppliers + 1; ++p)
        cs::Exec(dm, QStringLiteral("insert into jc_dwinfo (ID, dw_no, dw_mc, dw_lx, dw_sjbm, dw_bcbm) values (?, ?, ?, ?, '00000', ?)"),
                 {p, QStringLiteral("D%1").arg(p), QStringLiteral("单位%1").arg(p),
                  p <= kSuppliers ? QStringLiteral("G") : QStringLiteral("K"), code5(p)});
    for (int i = 1; i <= kItems; ++i)
        cs::Exec(dm, QStringLiteral("insert into jc_wpinfo (ID, WP_NO, WP_MC, WP_SJBM, WP_CCBM, WP_SFXJ) values (?, ?, ?, '00000', ?, '')"),
                 {i, QStringLiteral("W%1").arg(i), QStringLiteral("物品%1").arg(i), code5(i)});
    guard.commit();
}

// Orders, their lines, receipts and deliveries, each by one insert … select
// over a numbers query.
void history(Tdm& dm)
{
    const bool pg = dm.config().backend == cs::Backend::Postgres;
    const QString numbers = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ");
    // PostgreSQL adds whole days to a date directly, while SQLite needs date() with a '+N days'
    // modifier, so each date column goes through this.
    const auto day = [pg](const QString& days) {
        return pg ? QStringLiteral("date '2023-01-01' + (%1)").arg(days)
                  : QStringLiteral("date('2023-01-01', '+' || (%1) || ' days')").arg(days);
    };
    // Spreads the orders evenly over 730 days by integer division, e.g. order 10,000 falls on day
    // 365.
    const QString orderDay = QStringLiteral("i * 730 / %1").arg(kOrders);
    cs::TransactionGuard guard(dm);
    // Order i goes to supplier 1 + i % 200 and is due 15 days after it is dated; every twentieth
    // order gets state 1 and the forced-completion note.
    cs::Exec(dm,
             QStringLiteral("insert into xs_dd (ID, DWID, DJRQ, DJZT, DJBH, djlx, jhrq, shzt, wcbz) ") + numbers.arg(kOrders)
                 + QStringLiteral("select i, 1 + i % %1, %2, case when i % 20 = 0 then 1 else 0 end, 'CG' || i, 2, %3, 1,"
                                  " case when i % 20 = 0 then '强制完成' else '' end from n")
                       .arg(kSuppliers)
                       .arg(day(orderDay), day(orderDay + QStringLiteral(" + 15"))));
    cs::Exec(
        dm,
        QStringLiteral(
            "insert into xs_ddsub (SUB_FID, SUB_WPID, SUB_DDSL, SUB_WPDJ, SUB_DDJE, sub_flg, sub_dwid, sub_djrq, sub_jhrq, sub_djzt, sub_xh) ")
            + numbers.arg(kOrders * kLinesPerOrder)
            + QStringLiteral("select d.ID, 1 + (i * 7919) % %1, 10 + i % 7, 2, (10 + i % 7) * 2, 1, d.DWID, d.DJRQ, d.jhrq, 1, (i - 1) % %2"
                             " from n join xs_dd d on d.ID = (i - 1) / %2 + 1")
                  .arg(kItems)
                  .arg(kLinesPerOrder));
    // A receipt per order for four orders in five, dated on the due day.
    cs::Exec(
        dm,
        QStringLiteral("insert into dbjl (ID, DJLX, DJRQ, DWID, ckid, sh, djbh)"
                       " select ID, 11, jhrq, DWID, 1, case when ID % 10 = 1 then 0 else 1 end, 'R' || ID from xs_dd where ID % 5 <> 0"));
    // Each receipt line copies one order line, short by AUTOID % 4, e.g. 12 ordered with AUTOID 6
    // gives 10 received, and keeps the order and order line ids that tie it back.
    cs::Exec(dm,
             QStringLiteral(
                 "insert into dbjlsub (sub_id, sub_djlx, sub_djrq, sub_dwid, sub_ckid, sub_sh, sub_shrq, sub_fg, sub_wpid,"
                 " sub_wpsl, sub_wpdj, sub_wpje, sub_cbj, sub_blxh, sub_ddid, sub_ddsubid)"
                 " select d.ID, 11, d.DJRQ, d.DWID, 1, d.sh, d.DJRQ, 1, s.SUB_WPID, s.SUB_DDSL - s.AUTOID % 4, 2,"
                 " (s.SUB_DDSL - s.AUTOID % 4) * 2, 2, s.AUTOID, s.SUB_FID, s.AUTOID from xs_ddsub s join dbjl d on d.ID = s.SUB_FID"));
    // Delivery headers start at 100001 because receipt headers reuse the order IDs 1 to 20,000.
    cs::Exec(dm,
             QStringLiteral("insert into dbjl (ID, DJLX, DJRQ, DWID, ckid, sh, djbh) ") + numbers.arg(kDeliveries)
                 + QStringLiteral("select 100000 + i, 21, %1, %2, 1, 1, 'X' || i from n").arg(day(orderDay)).arg(kSuppliers + 1));
    // Line i goes to header 100000 + (i - 1) / 5 + 1 with sub_fg -1 for stock going out; sub_blxh
    // starts at 1000001, above the order line ids the receipt lines use.
    cs::Exec(dm,
             QStringLiteral("insert into dbjlsub (sub_id, sub_djlx, sub_djrq, sub_dwid, sub_ckid, sub_sh, sub_shrq, sub_fg, sub_wpid,"
                            " sub_wpsl, sub_wpdj, sub_wpje, sub_cbj, sub_blxh) ")
                 + numbers.arg(kDeliveries * 5)
                 + QStringLiteral("select d.ID, 21, d.DJRQ, d.DWID, 1, 1, d.DJRQ, -1, 1 + i % %1, 1, 3, 3, 2, 1000000 + i"
                                  " from n join dbjl d on d.ID = 100000 + (i - 1) / 5 + 1")
                       .arg(kItems));
    guard.commit();
    // Runs after the commit so the planner has statistics on the new rows before anything is
    // timed.
    cs::Exec(dm, QStringLiteral("analyze"));
}

// When rows is given it is set to the record count of the report's result on each timed call.
double timeReport(Tdm& dm, const QString& name, const cs::ReportParams& p, int* rows = nullptr)
{
    return bench::TimeIt([&] {
        const cs::DataSet result = cs::RunReport(dm, name, p);
        if (rows)
            *rows = result.recordCount();
    });
}

bench::Timings run(const cs::ConnectionConfig& config)
{
    bench::PrintedTimings out;
    auto dm = bench::FreshCompany(config);
    Tdm::setCurrent(dm.get());
    masterData(*dm);
    // Only the history is timed here, not the master data.
    QElapsedTimer load;
    load.start();
    history(*dm);
    std::printf("  %s: %d orders of %d lines written in %.1f s\n", config.backend == cs::Backend::Postgres ? "PostgreSQL" : "SQLite",
                kOrders, kLinesPerOrder, load.elapsed() / 1000.0);
    std::fflush(stdout);

    // The floor joins lines to headers of djlx 2 and drains every row, so fetching is part of the
    // cost the reports are compared against.
    out.put(
        "floor: ordered per supplier, group by", bench::TimeIt([&] {
            QSqlQuery q(dm->adoc);
            q.setForwardOnly(true);
            cs::Exec(
                q,
                QStringLiteral(
                    "select d.DWID, sum(s.SUB_DDSL) from xs_ddsub s join xs_dd d on d.ID = s.SUB_FID where d.djlx = 2 group by d.DWID"));
            while (q.next()) {}
        }));
    // The refresh is timed on its own; the overdue report below refreshes and lists, per its
    // label.
    out.put("actual-quantity refresh (purchase)", bench::TimeIt([&] { cs::RefreshActualQuantities(*dm, cs::OrderKind::Purchase); }));

    int rows = 0;
    double ms = 0;
    cs::ReportParams p = cs::DefaultReportParams(*dm);
    // The same params carry on from report to report: partyId 7 and itemId 11, once set, stay set
    // for every later report, including the month search.
    p.dueDate = QDate(2024, 6, 30);
    ms = timeReport(*dm, QStringLiteral("超期采购订单"), p, &rows);
    out.put("超期采购订单 (refresh + list)", ms, rows);
    // The list alone, on the figures just refreshed.
    const cs::ReportQuery overdue = cs::FindReport(QStringLiteral("超期采购订单")).build(config.backend, p);
    out.put("超期采购订单 list alone", bench::TimeIt([&] {
                QSqlQuery q(dm->adoc);
                q.setForwardOnly(true);
                cs::Exec(q, overdue.sql, overdue.values);
                while (q.next()) {}
            }));
    ms = timeReport(*dm, QStringLiteral("采购订单未到供应商汇总"), p, &rows);
    out.put("采购订单未到供应商汇总", ms, rows);
    p.partyId = 7;
    ms = timeReport(*dm, QStringLiteral("采购订单物品汇总表"), p, &rows);
    out.put("采购订单物品汇总表 (one supplier)", ms, rows);
    ms = timeReport(*dm, QStringLiteral("采购订单未到货汇总表"), p, &rows);
    out.put("采购订单未到货汇总表", ms, rows);
    p.itemId = 11;
    ms = timeReport(*dm, QStringLiteral("采购订单物品明细表"), p, &rows);
    out.put("采购订单物品明细表 (one item)", ms, rows);
    p.partyName = QStringLiteral("单位1");
    ms = timeReport(*dm, QStringLiteral("采购订单未到供应商汇总"), p, &rows);
    out.put("采购订单未到供应商汇总, filtered", ms, rows);
    p.partyName.clear();
    p.from = QDate(2024, 3, 1);
    p.to = QDate(2024, 3, 31);
    ms = timeReport(*dm, QStringLiteral("采购订单查找"), p, &rows);
    out.put("采购订单查找, one month", ms, rows);
    // Cleared before the company is released at the end of the run.
    Tdm::setCurrent(nullptr);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const bench::Results results = bench::RunOnBackends(dir, run);
    bench::Table table("purchase order reports, 20,000 orders of 5 lines", 44);
    table.extraTitle = "vs floor";
    // Gives each report's time as a multiple of the floor on the same backend, e.g. 30 ms against
    // a 10 ms floor prints "3.00"; the floor row itself gets an empty cell.
    table.extra = [&](const std::string& name, double sqliteMs, const double* pgMs) -> std::string {
        const char* floorName = "floor: ordered per supplier, group by";
        if (name == floorName)
            return {};
        char cell[64];
        // at() needs the floor in the SQLite timings, which run puts first on every backend.
        const double s = sqliteMs / results.sqlite.ms.at(floorName);
        // The PostgreSQL ratio is added only when that backend ran and has a floor; otherwise only
        // the SQLite ratio is printed.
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
