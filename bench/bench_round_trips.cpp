// Round trips to PostgreSQL per command, counted by a proxy in front of the
// server CANGSHU_TEST_PG names: opening a company, and a purchase receipt and
// a sales delivery of 1 and of 20 lines, each prepared as a screen starts a
// new document (PrepareNewDocument) and saved and posted as the screen saves
// it (SaveDraft). Each document is entered five times: the first entry of a
// kind also reads what a connection keeps once read (the catalog, prepared
// statements), so it is shown apart, and the later ones show their range when
// they vary. Latency does not change a count, so the proxy adds none.
#include "BenchDocuments.h"
#include "BenchSupport.h"
#include "PgWireProxy.h"
#include "core/base/Errors.h"
#include "core/db/Schema.h"
#include "core/inventory/DraftCommands.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRepeats = 5;

struct Range {
    long long low = -1, high = -1;
    void add(long long n)
    {
        low = low < 0 ? n : std::min(low, n);
        high = std::max(high, n);
    }
    std::string text() const { return low == high ? std::to_string(low) : std::to_string(low) + "–" + std::to_string(high); }
};

struct Counts {
    long long first = 0; // the first entry, prepare and save together
    Range prepare, save, total; // the later entries
};

// A new document as the screen starts it, its rows filled from the first
// `lines` items.
cs::DocumentDraft draftOf(Tdm& dm, cs::DocType type, const bench::Company& c, int lines)
{
    const bool receipt = type == cs::DocType::PurchaseReceipt;
    const cs::DocumentHeader h = bench::NewHeader(dm, type, receipt ? c.suppliers[0] : c.customers[0], c.stores[0]);
    QVector<cs::DocumentLine> rows;
    for (int i = 0; i < lines; ++i)
        rows << bench::LineOf(c.items[size_t(i)], c.stores[0], receipt ? 10 : 1, receipt ? 5 : 9);
    return bench::DraftOf(h, rows);
}

Counts enter(Tdm& dm, bench::PgWireProxy& proxy, cs::DocType type, const bench::Company& c, int lines)
{
    Counts out;
    for (int i = 0; i < kRepeats; ++i) {
        proxy.resetRoundTrips();
        const cs::DocumentDraft draft = draftOf(dm, type, c, lines);
        const long long prepared = proxy.roundTrips();
        proxy.resetRoundTrips();
        cs::SaveDraft(dm, draft, true, true);
        const long long saved = proxy.roundTrips();
        if (i == 0) {
            out.first = prepared + saved;
            continue;
        }
        out.prepare.add(prepared);
        out.save.add(saved);
        out.total.add(prepared + saved);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString url = qEnvironmentVariable("CANGSHU_TEST_PG");
    if (url.isEmpty()) {
        std::printf("round trips: set CANGSHU_TEST_PG to a PostgreSQL server to count them\n");
        return 0;
    }
    try {
        cs::ConnectionConfig upstream;
        QString error;
        if (!cs::ConnectionFromUrl(url, &upstream, &error))
            cs::RaiseError(error);
        bench::Company company;
        {
            auto dm = bench::FreshCompany(upstream);
            company = bench::MasterData(*dm, 20, 1, 2);
        }
        bench::PgWireProxy proxy(upstream);
        auto dm = cs::OpenCompany(proxy.config(), QStringLiteral("round_trips"));
        const long long open = proxy.roundTrips();
        std::printf("%-34s %6s %8s %10s %8s\n", "round trips on PostgreSQL", "first", "prepare", "save+post", "total");
        std::printf("%-34s %6lld\n", "open the company", open);
        for (const auto& [type, name] : {std::pair{cs::DocType::PurchaseReceipt, "purchase receipt"}, {cs::DocType::SalesDelivery, "sales delivery"}}) {
            const Counts one = enter(*dm, proxy, type, company, 1);
            const Counts twenty = enter(*dm, proxy, type, company, 20);
            for (const auto& [lines, counts] : {std::pair{1, &one}, {20, &twenty}}) {
                const std::string label = std::string(name) + ", " + std::to_string(lines) + (lines == 1 ? " line" : " lines");
                std::printf("%-34s %6lld %8s %10s %8s\n", label.c_str(), counts->first, counts->prepare.text().c_str(),
                            counts->save.text().c_str(), counts->total.text().c_str());
            }
            std::printf("%-34s %6s %8s %10.1f\n", (std::string(name) + ", each further line").c_str(), "", "",
                        double(twenty.save.high - one.save.high) / 19);
        }
    } catch (const cs::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
