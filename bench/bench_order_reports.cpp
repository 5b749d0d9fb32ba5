// The order list and the sales order reports on a large company: 20,000
// approved sales orders of five lines over one year (100,000 lines), 500
// customers, 1,000 items, and one delivery for three orders in five (two
// posted, one only saved). Timed on each backend:
//  - the order list ("订单查询", FindOrders): opened on one month, on the
//    whole year, and filtered by a party name;
//  - the actual-quantity refresh of every sales order line;
//  - the three summaries as their "查找" runs them (refresh included), over
//    a month and over the year, and the order line search over a month.
// Each report is printed beside its floor measured in the same run: one
// plain group by (or select) over the same lines.
#include "BenchSupport.h"

#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/reports/Reports.h"
#include "core/trade/OrderActualQuantity.h"
#include "core/trade/OrderList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

const int kOrders = 20000, kLines = 5, kParties = 500, kItems = 1000;

QString code5(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

void masterData(Tdm& dm)
{
    cs::TransactionGuard guard(dm);
    for (int p = 1; p <= kParties; ++p)
        cs::Exec(dm, QStringLiteral("insert into jc_dwinfo (ID, dw_no, dw_mc, dw_lx, dw_sjbm, dw_bcbm) values (?, ?, ?, 'K', '00000', ?)"),
                 {p, QStringLiteral("D%1").arg(p), QStringLiteral("单位%1").arg(p), code5(p)});
    for (int i = 1; i <= kItems; ++i)
        cs::Exec(dm,
                 QStringLiteral(
                     "insert into jc_wpinfo (ID, WP_NO, WP_MC, WP_XH, WP_SJBM, WP_CCBM, WP_SFXJ) values (?, ?, ?, ?, '00000', ?, '')"),
                 {i, QStringLiteral("W%1").arg(i), QStringLiteral("物品%1").arg(i), QStringLiteral("X%1").arg(i % 37), code5(i)});
    guard.commit();
}

// Orders, their lines, deliveries and their lines, each by one insert … select.
void history(Tdm& dm)
{
    const bool pg = dm.config().backend == cs::Backend::Postgres;
    const QString numbers = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ");
    const auto day = [pg](const QString& offset) {
        return pg ? QStringLiteral("date '2024-01-01' + (%1)").arg(offset)
                  : QStringLiteral("date('2024-01-01', '+' || (%1) || ' days')").arg(offset);
    };
    cs::TransactionGuard guard(dm);
    cs::Exec(
        dm,
        QStringLiteral("insert into xs_dd (ID, DWID, DJRQ, DJZT, DJBH, djlx, jhrq, shzt, bbfh, khddh, ZDR, SHR) ") + numbers.arg(kOrders)
            + QStringLiteral(
                  "select i, 1 + i % %1, %2, case when i % 10 = 0 then 1 else 0 end, 'SO' || i, 1, %3, 1, 'RMB', 'K' || i, '王', '李' from n")
                  .arg(kParties)
                  .arg(day(QStringLiteral("i * 365 / %1").arg(kOrders)), day(QStringLiteral("i * 365 / %1 + 10").arg(kOrders))));
    cs::Exec(dm,
             QStringLiteral("insert into xs_ddsub (SUB_FID, SUB_WPID, SUB_DDSL, SUB_WPDJ, SUB_DDJE, sub_flg, sub_jssl, sub_ddsl1, sub_dwid,"
                            " sub_djrq, sub_jhrq, sub_djzt) ")
                 + numbers.arg(kOrders * kLines)
                 + QStringLiteral("select d.ID, 1 + (i * 7919) % %1, 1 + i % 20, 3, 3 * (1 + i % 20), -1, 1 + i % 20, 1 + i % 20, d.DWID,"
                                  " d.DJRQ, d.jhrq, 1 from n join xs_dd d on d.ID = (i - 1) / %2 + 1")
                       .arg(kItems)
                       .arg(kLines));
    // Three orders in five get a delivery of their lines dated three days
    // later; one delivery in three is only saved.
    cs::Exec(dm,
             QStringLiteral("insert into dbjl (ID, DJLX, DJRQ, DWID, ckid, sh, djbh) select ID, 21, DJRQ, DWID, 1,"
                            " case when ID % 3 = 0 then 0 else 1 end, 'XS' || ID from xs_dd where ID % 5 < 3"));
    cs::Exec(
        dm,
        QStringLiteral("insert into dbjlsub (sub_id, sub_djlx, sub_djrq, sub_dwid, sub_ckid, sub_sh, sub_fg, sub_wpid, sub_wpsl, sub_wpdj,"
                       " sub_wpje, sub_ddid, sub_ddsubid, sub_blxh)"
                       " select d.ID, 21, d.DJRQ, d.DWID, 1, d.sh, -1, s.SUB_WPID, 1 + s.AUTOID % 7, 3, 3 * (1 + s.AUTOID % 7),"
                       " d.ID, s.AUTOID, s.AUTOID from xs_ddsub s join dbjl d on d.ID = s.SUB_FID"));
    // The order lines' delivered quantity, as the posting engine keeps it.
    cs::Exec(dm,
             QStringLiteral("update xs_ddsub set SUB_FHSL = coalesce((select sum(sub_wpsl) from dbjlsub where sub_ddsubid = xs_ddsub.AUTOID"
                            " and sub_djlx = 21), 0)"));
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

bench::Timings run(const cs::ConnectionConfig& config)
{
    bench::PrintedTimings out;
    auto dm = bench::FreshCompany(config);
    Tdm::setCurrent(dm.get());
    masterData(*dm);
    QElapsedTimer load;
    load.start();
    history(*dm);
    std::printf("  %s: %d orders of %d lines written in %.1f s\n", config.backend == cs::Backend::Postgres ? "PostgreSQL" : "SQLite",
                kOrders, kLines, load.elapsed() / 1000.0);
    std::fflush(stdout);

    const QDate monthStart(2024, 6, 1), monthEnd(2024, 6, 30), yearStart(2024, 1, 1), yearEnd(2024, 12, 31);
    out.put("floor: orders of a month, select",
            timeRows(*dm, QStringLiteral("select * from xs_dd where djlx > 0 and DJRQ >= ? and DJRQ <= ?"), {monthStart, monthEnd}));
    cs::OrderSearch search;
    search.from = monthStart;
    search.to = monthEnd;
    out.put("订单查询 open, one month", bench::TimeIt([&] { cs::FindOrders(*dm, search); }));
    search.from = yearStart;
    search.to = yearEnd;
    out.put("订单查询 open, whole year (20,000 orders)", bench::TimeIt([&] { cs::FindOrders(*dm, search); }));
    search.partyText = QStringLiteral("单位12");
    out.put("订单查询 party filter, whole year", bench::TimeIt([&] { cs::FindOrders(*dm, search); }));
    search.partyText.clear();
    search.state = cs::OrderSearch::State::Open;
    out.put("订单查询 open orders only, whole year", bench::TimeIt([&] { cs::FindOrders(*dm, search); }));

    out.put(
        "floor: posted deliveries per order line, group by",
        timeRows(*dm,
                 QStringLiteral("select sub_ddsubid, sum(sub_wpsl) from dbjlsub where sub_djlx = 21 and sub_sh = 1 group by sub_ddsubid")));
    out.put("actual-quantity refresh (100,000 lines)", bench::TimeIt([&] { cs::RefreshActualQuantities(*dm, cs::OrderKind::Sales); }));

    const auto report = [&](const char* name, const QDate& from, const QDate& to) {
        cs::ReportParams p;
        p.from = from;
        p.to = to;
        p.dueDate = to;
        return bench::TimeIt([&] { cs::RunReport(*dm, QString::fromUtf8(name), p); });
    };
    out.put("floor: sales order lines by customer and item, year",
            timeRows(*dm,
                     QStringLiteral("select sub_dwid, SUB_WPID, sum(SUB_DDSL), sum(sub_sjfs) from xs_ddsub where sub_flg = -1"
                                    " and sub_djrq >= ? and sub_djrq <= ? group by sub_dwid, SUB_WPID"),
                     {yearStart, yearEnd}));
    for (const char* name : {"客户销售订单汇总表", "销售订单物品汇总表"}) {
        out.put(std::string(name) + ", one month", report(name, monthStart, monthEnd));
        out.put(std::string(name) + ", whole year", report(name, yearStart, yearEnd));
    }
    out.put("未发货销售物品汇总表, due mid-year", report("未发货销售物品汇总表", yearStart, monthEnd));
    out.put("未发货销售物品汇总表, due year end", report("未发货销售物品汇总表", yearStart, yearEnd));
    out.put("销售订单查找, one month", report("销售订单查找", monthStart, monthEnd));
    Tdm::setCurrent(nullptr);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const bench::Results results = bench::RunOnBackends(dir, run);
    bench::Table table("order list and sales order reports, 20,000 orders of 5 lines", 50);
    bench::PrintTable(table, results);
    return 0;
}
