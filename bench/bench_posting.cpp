// The posting engine at size, on each backend:
//  1. a receipt dated before 100,000 (and 200,000) posted lines of its item,
//     posted and unposted, recosting every later issue; beside it the floor,
//     one set-based update of those lines' costs;
//  2. save-and-post of 20,000 five-line documents (receipts and deliveries
//     over 1,000 items, 3 warehouses, 50 parties) through the screens' own
//     command, against inserting the same 100,000 lines with one prepared
//     statement in one transaction; and save-and-post of single 20-line
//     documents (95th percentile);
//  3. StockQuantity and MovingAverageCost of an item with 100,000 posted
//     lines, and forward posting with 10,000 and with 1,000,000 lines in the
//     database.
//  4. `bench_posting reportindex` (only when named): save-and-post with and
//     without the index the movement reports read by (dbjlsub (sub_djlx,
//     sub_djrq)), over a history of 100,000 lines, in alternating turns,
//     the best of three each.
// Every ratio is of figures measured in this run. By default the
// throughput runs 4,000 documents and the large history has 200,000 lines,
// so that scripts/bench stays short; `bench_posting full` runs the sizes
// above, `quick` a tenth of the default; naming parts (recost, throughput,
// scale) runs only those.
#include "BenchDocuments.h"
#include "BenchSupport.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/Tdbjlsub.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/StockAndCost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

using bench::TimeIt;
using bench::Timings;

struct Sizes {
    int recost = 100000;                             // posted lines before the back-dated receipt
    int documents = 4000;                            // five-line documents saved and posted (full: 20,000)
    int latencyDocuments = 200;                      // twenty-line documents timed one by one
    int smallHistory = 10000, largeHistory = 200000; // (full: 1,000,000)
    int forwardDocuments = 300;
};
Sizes sizes;

const QDate kHistoryStart(2020, 1, 1);

// Posted history lines written straight into dbjlsub (the triggers keep the
// totals): receipts of 10 and issues of 8, line k on day k / perDay from
// kHistoryStart, each with its sequence number.
class History {
public:
    explicit History(Tdm& dm) : dm_(dm), q_(dm.adoc) {}
    void add(int item, int store, int k, int perDay, bool in)
    {
        const QDate day = kHistoryStart.addDays(k / perDay);
        const int direction = in ? 1 : -1;
        const qint64 digits = TWEXTOOL::DateToDigits(day).toLongLong();
        const double sequence = double(digits * 10000000LL + (in ? 1000000 : 2000000) + ++counter_[{digits, direction}]);
        const double price = in ? 5 + k % 7 : 5;
        values_ << direction << price << (in ? 10 : 8) * price << price << (in ? 10 : 8) << item << store << day << (in ? 11 : 21) << 1
                << sequence;
        if (++rows_ == kRows)
            flush();
    }
    void flush()
    {
        if (rows_ == 0)
            return;
        QStringList marks;
        for (int i = 0; i < rows_; ++i)
            marks << QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?)");
        cs::Exec(q_,
                 QStringLiteral("insert into dbjlsub (sub_fg, sub_cbj, sub_wpje, sub_wpdj, sub_wpsl, sub_wpid, sub_ckid, sub_djrq,"
                                " sub_djlx, sub_sh, sub_blxh) values ")
                     + marks.join(QLatin1Char(',')),
                 values_);
        values_.clear();
        rows_ = 0;
    }

private:
    static constexpr int kRows = 100;
    Tdm& dm_;
    QSqlQuery q_;
    QVariantList values_;
    int rows_ = 0;
    std::map<std::pair<qint64, int>, int> counter_;
};

// Receipts and deliveries in turn, dated forward from `firstDay`; a delivery
// takes what earlier receipts brought, so no document is refused.
class DocumentStream {
public:
    DocumentStream(Tdm& dm, const bench::Company& c, const QDate& firstDay, int firstNumber)
        : dm_(dm), c_(c), firstDay_(firstDay), number_(firstNumber), random_(7)
    {}
    // Saves and posts the next document of `lines` lines; returns its milliseconds.
    double next(int lines)
    {
        const bool receipt = count_ % 2 == 0;
        const QDate day = firstDay_.addDays(count_ / 200);
        const int store = c_.stores[size_t(count_ / 2) % c_.stores.size()];
        QVector<cs::DocumentLine> rows;
        for (int i = 0; i < lines; ++i) {
            const int item = receipt ? c_.items[random_() % c_.items.size()] : lastReceived_[size_t(i) % lastReceived_.size()];
            rows << bench::LineOf(item, store, receipt ? 10 : 3, receipt ? 4 + double(random_() % 400) / 100 : 12);
        }
        if (receipt) {
            lastReceived_.clear();
            for (const auto& r : rows)
                lastReceived_.push_back(r.itemId);
        }
        const auto& parties = receipt ? c_.suppliers : c_.customers;
        const cs::DocumentHeader h = bench::HeaderOf(receipt ? 11 : 21, day, parties[size_t(count_) % parties.size()], store, ++number_);
        ++count_;
        QElapsedTimer t;
        t.start();
        cs::SaveAndPostDocument(dm_, h, rows);
        return t.nsecsElapsed() / 1e6;
    }

private:
    Tdm& dm_;
    const bench::Company& c_;
    QDate firstDay_;
    int number_;
    int count_ = 0;
    std::mt19937 random_;
    std::vector<int> lastReceived_;
};

// 100000 as "100k", 400 as "400".
std::string count(int n) { return n % 1000 == 0 ? std::to_string(n / 1000) + "k" : std::to_string(n); }

double average(const std::function<void()>& f, int times)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < times; ++i)
        f();
    return t.nsecsElapsed() / 1e6 / times;
}

// 1 and 3a: back-dated posting over a long history, and the stock and cost
// functions over it.
void recostAndLookups(const cs::ConnectionConfig& config, Timings& out)
{
    auto dm = bench::FreshCompany(config);
    const bench::Company c = bench::MasterData(*dm, 2, 1, 2);
    const int store = c.stores[0];
    {
        cs::TransactionGuard guard(*dm);
        History history(*dm);
        for (int k = 0; k < sizes.recost; ++k)
            history.add(c.items[0], store, k, 50, k % 2 == 0);
        for (int k = 0; k < 2 * sizes.recost; ++k)
            history.add(c.items[1], store, k, 100, k % 2 == 0);
        history.flush();
        guard.commit();
    }
    const std::string n1 = count(sizes.recost);
    const std::string n2 = count(2 * sizes.recost);
    int number = 0;
    for (int i = 0; i < 2; ++i) {
        const int item = c.items[size_t(i)];
        const std::string n = i == 0 ? n1 : n2;
        int id = 0;
        QElapsedTimer t;
        t.start();
        id = cs::SaveAndPostDocument(*dm, bench::HeaderOf(11, kHistoryStart.addDays(-1), c.suppliers[0], store, ++number),
                                     {bench::LineOf(item, store, 10, 3)});
        out.put("post receipt before " + n + " lines", t.nsecsElapsed() / 1e6);
        t.restart();
        cs::UnpostDocumentCommand(*dm, id);
        out.put("unpost it", t.nsecsElapsed() / 1e6);
        if (i == 0) {
            // The floor: one set-based update of the same lines' costs.
            out.put("floor: one update of " + n + " costs",
                    TimeIt(
                        [&] {
                            cs::TransactionGuard guard(*dm);
                            cs::Exec(*dm, QStringLiteral("update dbjlsub set sub_cbj = sub_cbj + 1 where sub_wpid = ? and sub_djlx = 21"),
                                     {item});
                            guard.rollback();
                        },
                        1));
            const double end = 9e14;
            out.put("StockQuantity, " + n + " lines", average([&] { cs::StockQuantity(*dm, store, item); }, 200));
            out.put("StockQuantity all stores, " + n + " lines", average([&] { cs::StockQuantity(*dm, 0, item); }, 200));
            out.put("MovingAverageCost, " + n + " lines", average([&] { cs::MovingAverageCost(*dm, store, item); }, 200));
            out.put("MovingAverageCost at today, " + n + " lines", average([&] { cs::MovingAverageCost(*dm, 0, item, end); }, 200));
        }
    }
}

// The baseline: the same number of lines inserted with one prepared
// statement in one transaction, every column the entity writes (rolled back).
double plainInsert(Tdm& dm, const bench::Company& c, int lines)
{
    const cs::TableDef& def = Tdbjlsub::Def();
    QStringList names, marks;
    for (const auto& col : def.columns)
        if (col.written && col.name != def.key) {
            names << col.name;
            marks << QStringLiteral("?");
        }
    QSqlQuery q(dm.adoc);
    const QString sql
        = QStringLiteral("insert into dbjlsub (%1) values (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    QElapsedTimer t;
    cs::TransactionGuard guard(dm);
    t.start();
    for (int i = 0; i < lines; ++i) {
        QVariantList v;
        for (const QString& name : names) {
            if (name == QLatin1String("sub_wpid"))
                v << c.items[size_t(i) % c.items.size()];
            else if (name == QLatin1String("sub_djrq"))
                v << QDate(2030, 1, 1);
            else if (name == QLatin1String("sub_shrq"))
                v << QVariant(QMetaType::fromType<QDate>());
            else if (def.columns[def.indexOf(name)].type == cs::ColType::Str)
                v << QStringLiteral("");
            else if (name == QLatin1String("sub_blxh"))
                v << double(203001011000001LL + i);
            else if (name == QLatin1String("sub_sh") || name == QLatin1String("sub_fg"))
                v << 1; // posted receipt lines, as the documents leave theirs
            else
                v << (i % 5) + 1;
        }
        cs::Exec(q, sql, v);
    }
    const double ms = t.nsecsElapsed() / 1e6;
    guard.rollback();
    return ms;
}

// 2: throughput and the time of one 20-line document.
void throughput(const cs::ConnectionConfig& config, Timings& out, std::vector<double>& latencies)
{
    auto dm = bench::FreshCompany(config);
    const bench::Company c = bench::MasterData(*dm, 1000, 3, 50);
    const int lines = 5 * sizes.documents;
    out.put("insert " + count(lines) + " lines, one statement", plainInsert(*dm, c, lines));
    DocumentStream stream(*dm, c, QDate(2024, 1, 1), 0);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < sizes.documents; ++i)
        stream.next(5);
    out.put("save and post " + count(sizes.documents) + " documents", t.nsecsElapsed() / 1e6);
    latencies.clear();
    for (int i = 0; i < sizes.latencyDocuments; ++i)
        latencies.push_back(stream.next(20));
    std::sort(latencies.begin(), latencies.end());
    out.put("save and post a 20-line document, p95", latencies[size_t(latencies.size() * 95 / 100)]);
}

// 3b: forward posting with a small and with a large history in the database.
void forwardAtScale(const cs::ConnectionConfig& config, Timings& out)
{
    auto dm = bench::FreshCompany(config);
    const bench::Company c = bench::MasterData(*dm, 1000, 3, 50);
    int filled = 0;
    const auto fillTo = [&](int total) {
        cs::TransactionGuard guard(*dm);
        History history(*dm);
        // Each item keeps to one warehouse and takes turns of receipts and issues.
        const int items = int(c.items.size());
        for (; filled < total; ++filled)
            history.add(c.items[size_t(filled % items)], c.stores[size_t(filled % items) % c.stores.size()], filled,
                        std::max(1000, total / 1000), (filled / items) % 2 == 0);
        history.flush();
        guard.commit();
    };
    int number = 0;
    const auto forward = [&](const QDate& firstDay) {
        DocumentStream stream(*dm, c, firstDay, number);
        number += sizes.forwardDocuments;
        double ms = 0;
        for (int i = 0; i < sizes.forwardDocuments; ++i)
            ms += stream.next(5);
        return ms;
    };
    fillTo(sizes.smallHistory);
    out.put("forward posting, " + count(sizes.smallHistory) + " lines in db", forward(QDate(2030, 1, 1)));
    fillTo(sizes.largeHistory);
    out.put("forward posting, " + count(sizes.largeHistory) + " lines in db", forward(QDate(2031, 1, 1)));
}

// 4: what the report index costs posting. Each turn is a fresh company with
// the same history and documents; the turns alternate so that the load of a
// shared machine falls on both alike, and each side keeps its best turn.
void reportIndex(const cs::ConnectionConfig& config, Timings& out)
{
    double with = 1e300, without = 1e300;
    const int documents = sizes.documents / 2;
    const int historyLines = 10 * sizes.smallHistory;
    for (int turn = 0; turn < 6; ++turn) {
        const bool indexed = turn % 2 == 0;
        auto dm = bench::FreshCompany(config);
        if (!indexed)
            cs::Exec(*dm, QStringLiteral("drop index ix_dbjlsub_kind_date"));
        const bench::Company c = bench::MasterData(*dm, 1000, 3, 50);
        {
            cs::TransactionGuard guard(*dm);
            History history(*dm);
            for (int k = 0; k < historyLines; ++k)
                history.add(c.items[size_t(k) % c.items.size()], c.stores[size_t(k) % c.stores.size()], k, 200, (k / 1000) % 2 == 0);
            history.flush();
            guard.commit();
        }
        DocumentStream stream(*dm, c, QDate(2030, 1, 1), 0);
        double ms = 0;
        for (int i = 0; i < documents; ++i)
            ms += stream.next(5);
        std::printf("    turn %d %s the report index: %.0f ms\n", turn + 1, indexed ? "with" : "without", ms);
        std::fflush(stdout);
        (indexed ? with : without) = std::min(indexed ? with : without, ms);
    }
    out.put("save and post " + count(documents) + " documents, with report index", with);
    out.put("save and post " + count(documents) + " documents, without it", without);
}

QStringList parts; // empty: all

bool wanted(const char* part) { return parts.isEmpty() || parts.contains(QLatin1String(part)); }

Timings run(const cs::ConnectionConfig& config)
{
    Timings out;
    if (wanted("recost"))
        recostAndLookups(config, out);
    std::vector<double> latencies;
    if (wanted("throughput"))
        throughput(config, out, latencies);
    if (wanted("scale"))
        forwardAtScale(config, out);
    if (parts.contains(QLatin1String("reportindex")))
        reportIndex(config, out);
    return out;
}

void summary(const char* backend, const Timings& t)
{
    const auto ms = [&](const std::string& prefix) {
        for (const auto& name : t.order)
            if (name.rfind(prefix, 0) == 0)
                return t.ms.at(name);
        return 0.0;
    };
    const double post1 = ms("post receipt before " + count(sizes.recost) + " ");
    const double post2 = ms("post receipt before " + count(2 * sizes.recost) + " ");
    const double docs = ms("save and post ");
    const double insert = ms("insert ");
    std::printf("%s: back-dated post %.0f ms (%.1f× the floor), %.2f× as long at twice the history;"
                " save-and-post %.1f× the plain insert, %.0f lines/s; forward posting %.2f× as long with the large history\n",
                backend, post1, post1 / ms("floor"), post2 / post1, docs / insert, 5 * sizes.documents / (docs / 1000),
                ms("forward posting, " + count(sizes.largeHistory) + " ") / ms("forward posting, " + count(sizes.smallHistory) + " "));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const QString& arg : app.arguments().mid(1)) {
        if (arg == QLatin1String("full")) {
            sizes.documents = 20000;
            sizes.largeHistory = 1000000;
        } else if (arg == QLatin1String("quick")) {
            sizes.recost /= 10;
            sizes.documents /= 10;
            sizes.largeHistory /= 10;
            sizes.smallHistory /= 10;
        } else {
            parts << arg; // recost, throughput, scale
        }
    }
    QTemporaryDir dir;
    const bench::Results results = bench::RunOnBackends(dir, run);
    bench::Table table("posting", 46, 11, 9, 3);
    bench::PrintTable(table, results);
    if (parts.isEmpty())
        summary("SQLite", results.sqlite);
    if (parts.isEmpty() && !results.pg.order.empty())
        summary("PostgreSQL", results.pg);
    for (const auto* t : {&results.sqlite, &results.pg}) {
        const auto with = std::find_if(t->order.begin(), t->order.end(),
                                       [](const std::string& n) { return n.find("with report index") != std::string::npos; });
        const auto without = std::find_if(t->order.begin(), t->order.end(),
                                          [](const std::string& n) { return n.find("without it") != std::string::npos; });
        if (with != t->order.end() && without != t->order.end())
            std::printf("%s: posting with the report index takes %.3f× the time without it\n",
                        t == &results.sqlite ? "SQLite" : "PostgreSQL", t->ms.at(*with) / t->ms.at(*without));
    }
    return 0;
}
