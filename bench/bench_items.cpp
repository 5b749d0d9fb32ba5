// Item lists with 100,000 items on each backend: the category tree, a node's
// list, the whole list and the "所有范围内" search of the item screen, and
// the pick dialog's search, each read the way the screens read them (the
// first page of a paged DataSet), against reading the whole result.
// Prints milliseconds per backend, the ratio of PostgreSQL to SQLite, and the
// ratio of a first page to the whole result, all measured in this run.
#include "db/DataSet.h"
#include "db/Schema.h"
#include "db/Sql.h"
#include "db/Tdm.h"
#include "db/TransactionGuard.h"
#include "frame/TWEXTOOL.h"
#include "inventory/ItemLists.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kTops = 20, kSubs = 50, kLeaves = 100; // 100,000 items below 1,020 categories

struct Timings {
    std::map<std::string, double> ms;
    std::vector<std::string> order;
    void put(const std::string& name, double value)
    {
        if (!ms.count(name))
            order.push_back(name);
        ms[name] = value;
    }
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

QString code5(int n)
{
    return TWEXTOOL::PadZeros(n, 5);
}

// The tree in multi-row inserts of bound values, inside one writer transaction.
void fillItems(Tdm& dm)
{
    constexpr int kRowsPerStatement = 250;
    const QString columns = QStringLiteral("insert into jc_wpinfo (ID, WP_SJBM, WP_CCBM, WP_MC, WP_NO, WP_GG, WP_XH, WP_JLDW,"
                                           " WP_SFXJ, WP_XJCS, WP_CS, wp_sx, wp_lx) values ");
    const QString oneRow = QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,'外购件','成品')");
    QVariantList values;
    int rows = 0, id = 0;
    QSqlQuery q(dm.adoc);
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
    const auto add = [&](const QString& parent, const QString& code, const QString& name, const QString& number, bool category,
                         int children) {
        values << ++id << parent << code << name << number << QStringLiteral("规格%1").arg(id % 97)
               << QStringLiteral("X%1").arg(id % 13) << QStringLiteral("个") << (category ? QStringLiteral("*") : QStringLiteral(""))
               << children << int(code.size() / 5);
        if (++rows == kRowsPerStatement)
            flush();
    };
    cs::TransactionGuard guard(dm);
    for (int t = 1; t <= kTops; ++t) {
        const QString top = code5(t);
        add(QStringLiteral("00000"), top, QStringLiteral("大类%1").arg(t), QStringLiteral("C%1").arg(t), true, kSubs);
        for (int s = 1; s <= kSubs; ++s) {
            const QString sub = top + code5(s);
            add(top, sub, QStringLiteral("小类%1-%2").arg(t).arg(s), QStringLiteral("C%1-%2").arg(t).arg(s), true, kLeaves);
            for (int l = 1; l <= kLeaves; ++l) {
                const int n = ((t - 1) * kSubs + (s - 1)) * kLeaves + l;
                add(sub, sub + code5(l), QStringLiteral("物料%1").arg(n), QStringLiteral("W%1").arg(n, 6, 10, QLatin1Char('0')),
                    false, 0);
            }
        }
    }
    flush();
    guard.commit();
    cs::Exec(dm, QStringLiteral("analyze"));
}

Timings run(const cs::ConnectionConfig& config)
{
    Timings out;
    std::unique_ptr<Tdm> dm;
    if (config.backend == cs::Backend::Sqlite) {
        QFile::remove(config.file);
    } else {
        Tdm admin(config, QStringLiteral("bench_admin"));
        cs::Exec(admin, QStringLiteral("drop schema public cascade"));
        cs::Exec(admin, QStringLiteral("create schema public"));
    }
    dm = cs::OpenCompany(config, QStringLiteral("bench"));
    out.put("insert 101,020 items (bulk)", timeIt([&] { fillItems(*dm); }, 1));
    TWEXTOOL tool(*dm);

    const auto firstPage = [&](const cs::BoundStatement& s) {
        cs::DataSet ds;
        ds.openPaged(dm->adoc, s.sql, s.params);
        if (ds.recordCount() == 0)
            std::fprintf(stderr, "empty result: %s\n", qPrintable(s.sql));
    };
    const auto whole = [&](const cs::BoundStatement& s) {
        cs::DataSet ds;
        tool.OpenSql(ds, s.sql, s.params);
    };

    out.put("tree: top categories", timeIt([&] { whole(cs::ItemTreeRootsSql(nullptr)); }));
    out.put("tree: categories of a node", timeIt([&] { whole(cs::ItemTreeChildrenSql(code5(7), nullptr)); }));

    cs::ItemListFilter node;
    node.parentCode = code5(7) + code5(9);
    out.put("item screen: a node's items, first page", timeIt([&] { firstPage(cs::ItemListSql(node, nullptr)); }));

    cs::ItemListFilter all;
    all.everywhere = true;
    out.put("item screen: all items, first page", timeIt([&] { firstPage(cs::ItemListSql(all, nullptr)); }));
    out.put("item screen: all items, whole", timeIt([&] { whole(cs::ItemListSql(all, nullptr)); }));

    cs::ItemListFilter many = all;
    many.field = QStringLiteral("wp_mc");
    many.text = QStringLiteral("物料1"); // about one item in nine
    out.put("item screen: 所有范围内 filter (many), first page", timeIt([&] { firstPage(cs::ItemListSql(many, nullptr)); }));
    out.put("item screen: 所有范围内 filter (many), whole", timeIt([&] { whole(cs::ItemListSql(many, nullptr)); }));

    cs::ItemListFilter few = all;
    few.field = QStringLiteral("wp_no");
    few.text = QStringLiteral("W09999"); // 11 items
    out.put("item screen: 所有范围内 filter (few), first page", timeIt([&] { firstPage(cs::ItemListSql(few, nullptr)); }));

    cs::ItemPickFilter pick;
    pick.text = QStringLiteral("规格5");
    out.put("pick dialog: search text, first page", timeIt([&] { firstPage(cs::ItemPickSql(*dm, pick, nullptr)); }));
    out.put("pick dialog: search text, whole", timeIt([&] { whole(cs::ItemPickSql(*dm, pick, nullptr)); }));
    return out;
}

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
    cs::ConnectionConfig sqlite;
    sqlite.file = dir.filePath(QStringLiteral("bench.db"));
    const Timings s = run(sqlite);
    Timings p;
    const QString pgUrl = qEnvironmentVariable("CANGSHU_TEST_PG");
    if (!pgUrl.isEmpty()) {
        cs::ConnectionConfig pg;
        QString err;
        if (cs::ConnectionFromUrl(pgUrl, &pg, &err))
            p = run(pg);
        else
            std::fprintf(stderr, "%s\n", qPrintable(err));
    }
    std::printf("%-52s %12s %12s %9s\n", "items (100,000)", "SQLite ms", "PG ms", "PG/SQLite");
    for (const std::string& name : s.order) {
        const double ms = s.ms.at(name);
        if (p.ms.count(name))
            std::printf("%-52s %12.2f %12.2f %9.2f\n", name.c_str(), ms, p.ms.at(name), p.ms.at(name) / ms);
        else
            std::printf("%-52s %12.2f %12s %9s\n", name.c_str(), ms, "-", "-");
    }
    std::printf("\n%-10s %-52s %8s\n", "backend", "first page / whole result", "ratio");
    for (const auto& [t, name] : {std::pair<const Timings*, const char*>{&s, "SQLite"}, {&p, "PG"}}) {
        printRatio(*t, name, "item screen: all items, first page", "item screen: all items, whole");
        printRatio(*t, name, "item screen: 所有范围内 filter (many), first page", "item screen: 所有范围内 filter (many), whole");
        printRatio(*t, name, "pick dialog: search text, first page", "pick dialog: search text, whole");
    }
    return 0;
}
