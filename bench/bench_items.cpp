// Item lists with 100,000 items on each backend: the category tree, a node's
// list, the whole list and the "所有范围内" search of the item screen, and
// the pick dialog's search, each read the way the screens read them (the
// first page of a paged DataSet), against reading the whole result.
// Prints milliseconds per backend, the ratio of PostgreSQL to SQLite, and the
// ratio of a first page to the whole result, all measured in this run.
#include "BenchSupport.h"
#include "core/db/DataSet.h"
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/ItemLists.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::TimeIt;
using bench::Timings;

// 20·50·100 gives 100,000 leaf items, and 20 + 20·50 gives 1,020 categories, so fillItems inserts
// 101,020 rows.
constexpr int kTops = 20, kSubs = 50, kLeaves = 100; // 100,000 items below 1,020 categories

// A five-digit code part. Deeper codes concatenate these parts, so a code's length divided by 5 is
// its level.
QString code5(int n) { return TWEXTOOL::PadZeros(n, 5); }

// The tree in multi-row inserts of bound values, inside one writer transaction.
void fillItems(Tdm& dm)
{
    // Rows go out in statements of 250 value tuples with 11 bound values each, so one full
    // statement binds 2,750 parameters.
    constexpr int kRowsPerStatement = 250;
    const QString columns = QStringLiteral("insert into jc_wpinfo (ID, WP_SJBM, WP_CCBM, WP_MC, WP_NO, WP_GG, WP_XH, WP_JLDW,"
                                           " WP_SFXJ, WP_XJCS, WP_CS, wp_sx, wp_lx) values ");
    // The last two columns are literals in the SQL, which is why there are 11 placeholders for 13
    // columns.
    const QString oneRow = QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,'外购件','成品')");
    QVariantList values;
    int rows = 0, id = 0;
    QSqlQuery q(dm.adoc);
    // Sends the pending rows as one multi-row insert and clears them. With nothing pending it
    // returns at once, so the final call after the loops issues no empty statement when the row
    // count is a multiple of 250.
    const auto flush = [&] {
        if (rows == 0)
            return;
        QStringList placeholders;
        for (int i = 0; i < rows; ++i)
            placeholders << oneRow;
        cs::Exec(q, columns + placeholders.join(QLatin1Char(',')), values);
        values.clear();
        rows = 0;
    };
    // Appends one row's values in column order and flushes every 250 rows. IDs count from 1 in
    // insert order. The level is the code length divided by 5: 1 for a top category, 2 for a
    // subcategory, 3 for a leaf.
    const auto add = [&](const QString& parent, const QString& code, const QString& name, const QString& number, bool category,
                         int children) {
        ++id;
        values << id << parent << code << name << number << QStringLiteral("规格%1").arg(id % 97) << QStringLiteral("X%1").arg(id % 13)
               << QStringLiteral("个") << (category ? QStringLiteral("*") : QStringLiteral("")) << children << int(code.size() / 5);
        if (++rows == kRowsPerStatement)
            flush();
    };
    // The final flush runs before commit, so the last partial statement lands in the same
    // transaction.
    cs::TransactionGuard guard(dm);
    for (int t = 1; t <= kTops; ++t) {
        const QString top = code5(t);
        add(QStringLiteral("00000"), top, QStringLiteral("大类%1").arg(t), QStringLiteral("C%1").arg(t), true, kSubs);
        for (int s = 1; s <= kSubs; ++s) {
            const QString sub = top + code5(s);
            add(top, sub, QStringLiteral("小类%1-%2").arg(t).arg(s), QStringLiteral("C%1-%2").arg(t).arg(s), true, kLeaves);
            for (int l = 1; l <= kLeaves; ++l) {
                // n numbers leaves across the whole tree from 1. For example, t=1, s=2, l=3 gives
                // (0·50+1)·100+3 = 103, so names run from 物料1 to 物料100000.
                const int n = ((t - 1) * kSubs + (s - 1)) * kLeaves + l;
                add(sub, sub + code5(l), QStringLiteral("物料%1").arg(n), QStringLiteral("W%1").arg(n, 6, 10, QLatin1Char('0')), false, 0);
            }
        }
    }
    flush();
    guard.commit();
    // Refreshes planner statistics after the load, so the timed queries below are planned against
    // the table's real size.
    cs::Exec(dm, QStringLiteral("analyze"));
}

Timings run(const cs::ConnectionConfig& config)
{
    Timings out;
    std::unique_ptr<Tdm> dm = bench::FreshCompany(config);
    // Timed once, because a second fill would insert the same IDs again.
    out.put("insert 101,020 items (bulk)", TimeIt([&] { fillItems(*dm); }, 1));
    TWEXTOOL tool(*dm);

    // Opens only the first page, as the screens do. An empty result would mean the query is not
    // measuring a real list, so its SQL is printed to stderr.
    const auto firstPage = [&](const cs::BoundStatement& s) {
        cs::DataSet ds;
        ds.openPaged(dm->adoc, s.sql, s.params);
        if (ds.recordCount() == 0)
            std::fprintf(stderr, "empty result: %s\n", qPrintable(s.sql));
    };
    // Reads the entire result through OpenSql; this is the baseline each first page is compared
    // with.
    const auto whole = [&](const cs::BoundStatement& s) {
        cs::DataSet ds;
        tool.OpenSql(ds, s.sql, s.params);
    };

    out.put("tree: top categories", TimeIt([&] { whole(cs::ItemTreeRootsSql(nullptr)); }));
    out.put("tree: categories of a node", TimeIt([&] { whole(cs::ItemTreeChildrenSql(code5(7), nullptr)); }));

    cs::ItemListFilter node;
    // Subcategory 9 of category 7, with code 0000700009, which has 100 leaf items beneath it.
    node.parentCode = code5(7) + code5(9);
    out.put("item screen: a node's items, first page", TimeIt([&] { firstPage(cs::ItemListSql(node, nullptr)); }));

    cs::ItemListFilter all;
    all.everywhere = true;
    out.put("item screen: all items, first page", TimeIt([&] { firstPage(cs::ItemListSql(all, nullptr)); }));
    out.put("item screen: all items, whole", TimeIt([&] { whole(cs::ItemListSql(all, nullptr)); }));

    cs::ItemListFilter many = all;
    many.field = QStringLiteral("wp_mc");
    many.text = QStringLiteral("物料1"); // about one item in nine
    out.put("item screen: 所有范围内 filter (many), first page", TimeIt([&] { firstPage(cs::ItemListSql(many, nullptr)); }));
    out.put("item screen: 所有范围内 filter (many), whole", TimeIt([&] { whole(cs::ItemListSql(many, nullptr)); }));

    cs::ItemListFilter few = all;
    few.field = QStringLiteral("wp_no");
    few.text = QStringLiteral("W09999"); // 11 items
    out.put("item screen: 所有范围内 filter (few), first page", TimeIt([&] { firstPage(cs::ItemListSql(few, nullptr)); }));

    cs::ItemPickFilter pick;
    pick.text = QStringLiteral("规格5");
    out.put("pick dialog: search text, first page", TimeIt([&] { firstPage(cs::ItemPickSql(*dm, pick, nullptr)); }));
    out.put("pick dialog: search text, whole", TimeIt([&] { whole(cs::ItemPickSql(*dm, pick, nullptr)); }));
    return out;
}

// Prints first-page time divided by whole-result time for one backend, and only when both names
// were timed. For example, 3 ms over 60 ms prints 0.050.
void printRatio(const Timings& t, const char* backend, const std::string& page, const std::string& whole)
{
    if (t.ms.count(page) && t.ms.count(whole))
        std::printf("%-10s %-52s %8.3f\n", backend, (page + " / whole").c_str(), t.ms.at(page) / t.ms.at(whole));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const bench::Results r = bench::RunOnBackends(dir, run);
    bench::PrintTable(bench::Table("items (100,000)", 52, 12, 9), r);
    const Timings& s = r.sqlite;
    const Timings& p = r.pg;
    std::printf("\n%-10s %-52s %8s\n", "backend", "first page / whole result", "ratio");
    // The same three ratios for SQLite, then PostgreSQL, each taken from that backend's own
    // timings in this run.
    for (const auto& [t, name] : {std::pair<const Timings*, const char*>{&s, "SQLite"}, {&p, "PG"}}) {
        printRatio(*t, name, "item screen: all items, first page", "item screen: all items, whole");
        printRatio(*t, name, "item screen: 所有范围内 filter (many), first page", "item screen: 所有范围内 filter (many), whole");
        printRatio(*t, name, "pick dialog: search text, first page", "pick dialog: search text, whole");
    }
    return 0;
}
