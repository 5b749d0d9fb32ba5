// Several clients posting at once on PostgreSQL, each over its own
// connection, through a proxy that holds every message back 0.25 ms each way
// (a quiet office network). With 1, 2, 4 and 8 clients, every client enters
// its share of the run's documents as a clerk does: a new document
// (PrepareNewDocument), 20 lines, saved and posted (SaveDraft); receipts and
// deliveries in turn, dated over ten days so that some post before others.
//  1. disjoint: each client's documents name only items of its own;
//  2. hot: the first line of every document is one shared item, the other 19
//     the client's own. Afterwards the shared item's stock, moving average
//     and each of its line costs are compared with a fresh company where the
//     same documents were posted one by one in the order they were stored;
//     any difference is printed and the program exits with 1.
// It prints documents per second, the 50th and 95th percentile of a
// document, and 8 clients against 1. The default run enters 32 documents per
// step; `bench_clients full` 128.
#include "BenchDocuments.h"
#include "BenchSupport.h"
#include "PgWireProxy.h"
#include "core/base/Errors.h"
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/DraftCommands.h"
#include "core/inventory/StockAndCost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <latch>
#include <mutex>
#include <random>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kClientCounts[] = {1, 2, 4, 8};
constexpr int kMaxClients = 8;
constexpr int kLines = 20;
constexpr int kItemsPerClient = kLines;
constexpr int kHotItem = kMaxClients * kItemsPerClient; // index of the shared item
const QDate kFirstDay(2025, 3, 1);

int documentsPerStep = 32;

// A document a client enters, its items by index into Company::items.
struct Planned {
    bool receipt = true;
    QDate date;
    std::vector<int> items;
    std::vector<double> prices;
};

// Each client's documents: its own items (with the shared one first when
// `hot`), receipts of 10 and deliveries of 3 in turn, on days drawn from a
// generator seeded by the client.
std::vector<std::vector<Planned>> plan(int clients, bool hot)
{
    std::vector<std::vector<Planned>> out(static_cast<size_t>(clients));
    for (int k = 0; k < clients; ++k) {
        std::mt19937 random(unsigned(1000 * clients + 10 * k + hot));
        for (int j = 0; j < documentsPerStep / clients; ++j) {
            Planned d;
            d.receipt = j % 2 == 0;
            d.date = kFirstDay.addDays(random() % 10);
            for (int i = 0; i < kLines; ++i) {
                d.items.push_back(hot && i == 0 ? kHotItem : k * kItemsPerClient + i);
                d.prices.push_back(d.receipt ? 4 + double(random() % 400) / 100 : 12);
            }
            out[size_t(k)].push_back(std::move(d));
        }
    }
    return out;
}

cs::DocumentDraft draftOf(Tdm& dm, const bench::Company& c, const Planned& d)
{
    const int store = c.stores[0];
    cs::DocumentHeader h = d.receipt ? bench::NewHeader(dm, cs::DocType::PurchaseReceipt, c.suppliers[0], store)
                                     : bench::NewHeader(dm, cs::DocType::SalesDelivery, c.customers[0], store);
    h.date = d.date;
    QVector<cs::DocumentLine> lines;
    for (size_t i = 0; i < d.items.size(); ++i)
        lines << bench::LineOf(c.items[size_t(d.items[i])], store, d.receipt ? 10 : 3, d.prices[i]);
    return bench::DraftOf(h, lines);
}

// A company with the master data and, the day before the first document, a
// receipt of every item at 5, enough that no delivery is refused yet little
// enough of the shared item that the receipts' prices move its cost.
bench::Company freshCompany(const cs::ConnectionConfig& config)
{
    auto dm = bench::FreshCompany(config);
    bench::Company c = bench::MasterData(*dm, kHotItem + 1, 1, 2);
    QVector<cs::DocumentLine> lines;
    for (size_t i = 0; i < c.items.size(); ++i)
        lines << bench::LineOf(c.items[i], c.stores[0], int(i) == kHotItem ? 2 * documentsPerStep : 20 * documentsPerStep, 5);
    cs::SaveAndPostDocument(*dm, bench::HeaderOf(11, kFirstDay.addDays(-1), c.suppliers[0], c.stores[0], 0), lines);
    return c;
}

struct Step {
    double seconds = 0;
    std::vector<double> ms;                   // each document's, sorted
    std::vector<std::pair<int, Planned>> ids; // each document's ID and what it was
    std::vector<QString> errors;
    double percentile(int p) const { return ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * size_t(p) / 100)]; }
    double perSecond() const { return double(ms.size()) / seconds; }
};

// Every client opens its connection, then all start together.
Step runClients(const cs::ConnectionConfig& config, const bench::Company& c, const std::vector<std::vector<Planned>>& plans)
{
    Step step;
    std::mutex mutex;
    std::latch opened(std::ptrdiff_t(plans.size()) + 1), start(1);
    std::vector<std::thread> threads;
    for (size_t k = 0; k < plans.size(); ++k)
        threads.emplace_back([&, k] {
            std::unique_ptr<Tdm> dm;
            try {
                dm = cs::OpenCompany(config, QStringLiteral("client%1").arg(k));
            } catch (const cs::Error& e) {
                std::lock_guard lock(mutex);
                step.errors.push_back(e.text());
            }
            opened.count_down();
            start.wait();
            for (const Planned& d : plans[k]) {
                if (!dm)
                    break;
                QElapsedTimer t;
                t.start();
                try {
                    const int id = cs::SaveDraft(*dm, draftOf(*dm, c, d), true, true);
                    const double ms = t.nsecsElapsed() / 1e6;
                    std::lock_guard lock(mutex);
                    step.ms.push_back(ms);
                    step.ids.emplace_back(id, d);
                } catch (const cs::Error& e) {
                    std::lock_guard lock(mutex);
                    step.errors.push_back(e.text());
                }
            }
        });
    opened.arrive_and_wait();
    QElapsedTimer wall;
    wall.start();
    start.count_down();
    for (auto& t : threads)
        t.join();
    step.seconds = wall.nsecsElapsed() / 1e9;
    std::sort(step.ms.begin(), step.ms.end());
    std::sort(step.ids.begin(), step.ids.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return step;
}

// What posting left of the shared item: its stock, its moving average and
// the cost of each of its lines in the order the documents were stored.
struct HotItem {
    double stock = 0, cost = 0;
    std::vector<double> lineCosts;
};

HotItem hotItem(Tdm& dm, int item)
{
    HotItem h;
    h.stock = cs::StockQuantity(dm, 0, item);
    h.cost = cs::MovingAverageCost(dm, 0, item);
    QSqlQuery q(dm.adoc);
    cs::Exec(q, QStringLiteral("select sub_cbj from dbjlsub where sub_wpid = ? and sub_sh = 1 order by sub_id, autoid"), {item});
    while (q.next())
        h.lineCosts.push_back(q.value(0).toDouble());
    return h;
}

bool same(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a)); }

// The same documents posted one by one, in the order they were stored, on a
// fresh company; returns whether the shared item ended the same.
bool compareWithOneByOne(const cs::ConnectionConfig& config, const HotItem& together, const Step& step)
{
    const bench::Company c = freshCompany(config);
    auto dm = cs::OpenCompany(config, QStringLiteral("one_by_one"));
    for (const auto& [id, d] : step.ids)
        cs::SaveDraft(*dm, draftOf(*dm, c, d), true, true);
    const HotItem alone = hotItem(*dm, c.items[kHotItem]);
    int differing = together.lineCosts.size() == alone.lineCosts.size() ? 0 : -1;
    for (size_t i = 0; differing >= 0 && i < alone.lineCosts.size(); ++i)
        differing += same(together.lineCosts[i], alone.lineCosts[i]) ? 0 : 1;
    const bool ok = same(together.stock, alone.stock) && same(together.cost, alone.cost) && differing == 0;
    std::printf("    shared item: stock %.4f / one by one %.4f, moving average %.6f / %.6f, line costs %s  %s\n", together.stock,
                alone.stock, together.cost, alone.cost,
                differing < 0 ? "differ in number" : differing == 0 ? "all equal" : (std::to_string(differing) + " differ").c_str(),
                ok ? "same" : "DIFFERENT");
    return ok;
}

void printStep(int clients, const char* items, const Step& step)
{
    std::printf("%7d  %-8s %5zu %9.2f %9.1f %9.1f %8.2f\n", clients, items, step.ms.size(), step.perSecond(), step.percentile(50),
                step.percentile(95), step.seconds);
    for (const QString& e : step.errors)
        std::printf("    refused: %s\n", qPrintable(e));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("full")))
        documentsPerStep = 128;
    const QString url = qEnvironmentVariable("CANGSHU_TEST_PG");
    if (url.isEmpty()) {
        std::printf("clients: set CANGSHU_TEST_PG to a PostgreSQL server to run them\n");
        return 0;
    }
    bool ok = true;
    QElapsedTimer whole;
    whole.start();
    try {
        cs::ConnectionConfig upstream;
        QString error;
        if (!cs::ConnectionFromUrl(url, &upstream, &error))
            cs::RaiseError(error);
        bench::PgWireProxy proxy(upstream, 250us);
        std::printf("%d-line documents, 0.25 ms each way\n", kLines);
        std::printf("%7s  %-8s %5s %9s %9s %9s %8s\n", "clients", "items", "docs", "docs/s", "p50 ms", "p95 ms", "wall s");
        double single = 0, eight = 0;
        {
            const bench::Company c = freshCompany(upstream);
            for (int clients : kClientCounts) {
                const Step step = runClients(proxy.config(), c, plan(clients, false));
                printStep(clients, "disjoint", step);
                ok = ok && step.errors.empty();
                if (clients == 1)
                    single = step.perSecond();
                if (clients == kMaxClients)
                    eight = step.perSecond();
            }
        }
        for (int clients : kClientCounts) {
            const bench::Company c = freshCompany(upstream);
            const Step step = runClients(proxy.config(), c, plan(clients, true));
            printStep(clients, "hot", step);
            ok = ok && step.errors.empty();
            HotItem together;
            {
                auto dm = cs::OpenCompany(upstream, QStringLiteral("after"));
                together = hotItem(*dm, c.items[kHotItem]);
            }
            ok = compareWithOneByOne(upstream, together, step) && ok;
        }
        std::printf("disjoint items: 8 clients post %.2f× the documents per second of one (whole run %.0f s)\n", eight / single,
                    whole.elapsed() / 1000.0);
    } catch (const cs::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return ok ? 0 : 1;
}
