// The receivable/payable ledger at size: one customer and one supplier with
// 50,000 rows each in every ledger and journal, and as many rows again spread
// over 200 other parties. Times the balances, the summary, the detail, the
// numbering and the statements on each backend, and prints milliseconds, the
// ratio of PostgreSQL to SQLite and each query's share of a one-second budget,
// all measured in this run.
#include "BenchSupport.h"
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/money/PartyBalances.h"
#include "core/money/LedgerQueries.h"
#include "core/money/OpeningBalances.h"
#include "core/money/Statements.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

using bench::BulkInsert;
using bench::TimeIt;
using bench::Timings;

constexpr int kPartyRows = 50000;
constexpr int kNoiseParties = 200;
constexpr int kDays = 1000;
const QDate kFirstDay(2021, 1, 1);

// The ids `fill` hands back to `run`: customer 1, supplier 2, and the document number of the
// customer's row at the middle of the loop.
struct Company {
    int customer = 0, supplier = 0, middleDocument = 0;
};

// Amounts with cents and 1/10000 parts, so exact adding has work to do.
double amount(int i) { return (i % 9973) * 1.0001 + 0.1; }

Company fill(Tdm& dm)
{
    Company c;
    cs::TransactionGuard guard(dm);
    {
        // Parties 1 to 202: odd ids get type K and even ids type G, so the customer is K and the
        // supplier G; dw_bcbm is the id padded to five digits (7 gives "00007"), all under parent
        // "00000", the code the top-level summaries ask for.
        BulkInsert parties(dm, QStringLiteral("jc_dwinfo"),
                           {QStringLiteral("ID"), QStringLiteral("dw_no"), QStringLiteral("dw_mc"), QStringLiteral("dw_lx"),
                            QStringLiteral("dw_sjbm"), QStringLiteral("dw_bcbm")});
        for (int id = 1; id <= kNoiseParties + 2; ++id)
            parties.add({id, QStringLiteral("D%1").arg(id), QStringLiteral("单位%1").arg(id),
                         id % 2 ? QStringLiteral("K") : QStringLiteral("G"), QStringLiteral("00000"),
                         QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'))});
        // Fifty items coded the same way; sales lines use item ids 1 to 50.
        BulkInsert items(
            dm, QStringLiteral("jc_wpinfo"),
            {QStringLiteral("ID"), QStringLiteral("WP_NO"), QStringLiteral("WP_MC"), QStringLiteral("WP_SJBM"), QStringLiteral("WP_CCBM")});
        for (int id = 1; id <= 50; ++id)
            items.add({id, QStringLiteral("W%1").arg(id), QStringLiteral("物品%1").arg(id), QStringLiteral("00000"),
                       QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'))});
        // Parties and items are written out before any ledger row is added; all of it stays inside
        // the one transaction held by `guard`.
        parties.flush();
        items.flush();
    }
    c.customer = 1;
    c.supplier = 2;

    const QStringList ledgerColumns{QStringLiteral("DJRQ"), QStringLiteral("DWID"), QStringLiteral("ZJJE"), QStringLiteral("JSJE"),
                                    QStringLiteral("ZY"),   QStringLiteral("DJBH"), QStringLiteral("DJLX"), QStringLiteral("DJID")};
    BulkInsert ledger(dm, QStringLiteral("zw_zwjl"), ledgerColumns);
    BulkInsert invoices(dm, QStringLiteral("zw_zwjlf"), ledgerColumns);
    BulkInsert sales(dm, QStringLiteral("cw_jcjl"),
                     {QStringLiteral("ID"), QStringLiteral("lsh"), QStringLiteral("djrq"), QStringLiteral("dwid"), QStringLiteral("djlx"),
                      QStringLiteral("fid"), QStringLiteral("wpid"), QStringLiteral("fhsl"), QStringLiteral("fhdj"), QStringLiteral("fhje"),
                      QStringLiteral("thje"), QStringLiteral("skje"), QStringLiteral("kpje"), QStringLiteral("zysm")});
    BulkInsert purchases(dm, QStringLiteral("cw_jcjl1"),
                         {QStringLiteral("ID"), QStringLiteral("lsh"), QStringLiteral("DJRQ"), QStringLiteral("dwid"),
                          QStringLiteral("djlx"), QStringLiteral("fid"), QStringLiteral("WPID"), QStringLiteral("cgrksl"),
                          QStringLiteral("cgrkje"), QStringLiteral("cgthje"), QStringLiteral("fkje"), QStringLiteral("kpje"),
                          QStringLiteral("ZYSM")});
    const QString none = QStringLiteral(""); // a null QString would be bound as NULL
    // Opening rows with kind 0 and document 0: the customer is debited 1000.5 and the supplier
    // credited 2000.25. They make the 50,001st row that the numbering and detail labels count.
    ledger.add({kFirstDay, c.customer, 1000.5, 0, none, none, 0, 0});
    ledger.add({kFirstDay, c.supplier, 0, 2000.25, none, none, 0, 0});

    // Rows in date order, the two parties' rows interleaved with the others'.
    // The journal sequence runs per day across all parties, as posting numbers it.
    int document = 0, journalId = 0;
    // Sequence counters per day, keyed by Julian day, kept apart for sales and purchases.
    std::map<qint64, int> salesDay, purchaseDay;
    // Sequence number is yyyyMMdd × 100000 plus the count for that day, so the third sales row of
    // 2021-01-01 gets 2021010100003. At 100 rows a day the count stays within five digits.
    const auto nextLsh = [](std::map<qint64, int>& perDay, const QDate& d) {
        return qlonglong(d.toString(QStringLiteral("yyyyMMdd")).toLongLong() * 100000 + (++perDay[d.toJulianDay()]));
    };
    for (int i = 0; i < 2 * kPartyRows; ++i) {
        // Day offset is i × 1000 / 100000, that is i / 100: 100 iterations a day, offsets 0 to
        // 999.
        const QDate date = kFirstDay.addDays(i * kDays / (2 * kPartyRows));
        const bool mine = i % 2 == 0;
        // Even i goes to the two measured parties. Odd i cycles noise customers over the odd ids 3
        // to 201 (100 parties) and noise suppliers over the even ids 4 to 200 (99 parties), so
        // party 202 gets no rows.
        const int customer = mine ? c.customer : 3 + 2 * ((i / 2) % (kNoiseParties / 2));
        const int supplier = mine ? c.supplier : 4 + 2 * ((i / 2) % (kNoiseParties / 2 - 1));
        const double a = amount(i);
        ++document;
        // i == 50000 is even, so this always hits and records document 50001.
        if (mine && i == kPartyRows)
            c.middleDocument = document;
        // Deliveries, returns and receipts of the customer; receipts, returns and payments of the supplier.
        const int saleKind = i % 5 == 3 ? 31 : (i % 7 == 5 ? 22 : 21);
        // The kind is 32 when i % 5 == 3, else 12 when i % 7 == 5, else 11. The sale kind tests
        // the same way, giving 31, 22 or 21.
        const int buyKind = i % 5 == 3 ? 32 : (i % 7 == 5 ? 12 : 11);
        // The customer is debited only for kind 21 and credited for the others. The supplier is
        // credited only for kind 11 and debited for the others.
        ledger.add({date, customer, saleKind == 21 ? a : 0, saleKind == 21 ? 0 : a, QStringLiteral("摘要"),
                    QStringLiteral("XS%1").arg(document), saleKind, document});
        ledger.add({date, supplier, buyKind == 11 ? 0 : a, buyKind == 11 ? a : 0, QStringLiteral("摘要"),
                    QStringLiteral("RK%1").arg(document), buyKind, document});
        // The invoice ledger debits every row except kind 31, which is credited and keeps its
        // kind; all other rows carry kind 0.
        invoices.add({date, customer, saleKind == 31 ? 0 : a, saleKind == 31 ? a : 0, QStringLiteral("销售开票"),
                      QStringLiteral("KP%1").arg(document), saleKind == 31 ? 31 : 0, document});
        // Kind 210 replaces 21 or 22 when i % 11 == 4, never 31; such rows also carry kpje = a.
        // Kind-31 rows use item -2. The quantity is 2 at price a / 2, so the line comes to a.
        sales.add({++journalId, nextLsh(salesDay, date), date, customer, saleKind == 31 ? 31 : (i % 11 == 4 ? 210 : saleKind), document,
                   saleKind == 31 ? -2 : 1 + i % 50, 2, a / 2, saleKind == 21 ? a : 0, saleKind == 22 ? a : 0, saleKind == 31 ? a : 0,
                   i % 11 == 4 ? a : 0, QStringLiteral("发货")});
        // `journalId` is not advanced again here, so each purchase row shares its ID with the
        // sales row of the same i.
        purchases.add({journalId, nextLsh(purchaseDay, date), date, supplier, buyKind, document, buyKind == 32 ? -2 : 1 + i % 50, 3,
                       buyKind == 11 ? a : 0, buyKind == 12 ? a : 0, buyKind == 32 ? a : 0, 0, QStringLiteral("收货")});
    }
    ledger.flush();
    invoices.flush();
    sales.flush();
    purchases.flush();
    // Nothing is committed until all four journals and ledgers are flushed.
    guard.commit();
    return c;
}

Timings run(const cs::ConnectionConfig& config)
{
    Timings out;
    std::unique_ptr<Tdm> dm = bench::FreshCompany(config);
    Company c;
    out.put("fill: 400,000 ledger and journal rows", TimeIt([&] { c = fill(*dm); }, 1));
    // PostgreSQL gets fresh planner statistics after the bulk load before any query is timed.
    if (config.backend == cs::Backend::Postgres)
        cs::Exec(*dm, QStringLiteral("analyze"));

    // The month starts at day offset 500 and runs 30 days. `lastDay` is offset 1000, one past the
    // last row's day.
    const QDate monthStart = kFirstDay.addDays(kDays / 2);
    const QDate monthEnd = monthStart.addDays(30);
    const QDate lastDay = kFirstDay.addDays(kDays);
    // `rows` receives recordCount so the summary and detail results are read; the `(void)rows`
    // line keeps it from counting as unused.
    int rows = 0;
    out.put("PartyBalance", TimeIt([&] { cs::PartyBalance(*dm, c.customer); }));
    out.put("PartyBalanceBefore (a middle document)", TimeIt([&] { cs::PartyBalanceBefore(*dm, c.customer, c.middleDocument); }));
    out.put("receivable and payable totals", TimeIt([&] {
                cs::ReceivableTotal(*dm);
                cs::PayableTotal(*dm);
            }));
    // "00000" is the parent code every party was given, so the top level holds all 202 parties.
    out.put("summary, top level (202 parties)",
            TimeIt([&] { rows = cs::LedgerSummary(*dm, cs::LedgerBook::Documents, QStringLiteral("00000")).recordCount(); }));
    out.put("summary by invoices, top level", TimeIt([&] { cs::LedgerSummary(*dm, cs::LedgerBook::Invoices, QStringLiteral("00000")); }));
    // The first numbering changes the data, so it is timed with the count 1. The call that follows
    // measures the case where nothing is left to renumber.
    out.put("numbering, first time (50,001 rows)", TimeIt([&] { cs::NumberPartyLedger(*dm, c.customer); }, 1));
    out.put("numbering again, nothing changed", TimeIt([&] { cs::NumberPartyLedger(*dm, c.customer); }));
    out.put("detail (50,001 rows)",
            TimeIt([&] { rows = cs::PartyLedgerDetail(*dm, cs::LedgerBook::Documents, c.customer).recordCount(); }));
    out.put("detail by invoices (50,000 rows)", TimeIt([&] { cs::PartyLedgerDetail(*dm, cs::LedgerBook::Invoices, c.customer); }));
    out.put("sales statement, one month", TimeIt([&] { cs::SalesStatement(*dm, c.customer, monthStart, monthEnd); }));
    out.put("sales statement, all (50,000 rows)", TimeIt([&] { cs::SalesStatement(*dm, c.customer, kFirstDay, lastDay); }));
    out.put("purchase statement, one month", TimeIt([&] { cs::PurchaseStatement(*dm, c.supplier, monthStart, monthEnd); }));
    out.put("opening balance list", TimeIt([&] { cs::OpeningBalanceList(*dm, QStringLiteral("K")); }));
    (void)rows;
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::Table table("ledger, one party of 50,000 rows", 42, 10, 9);
    table.extraTitle = "of 1 s";
    // The extra cell is the share of one second taken by the slower of the two backends, or by
    // SQLite alone when pgMs is null. For example, 250 ms against 400 ms prints "    0.400".
    table.extra = [](const std::string& name, double ms, const double* pgMs) {
        // rfind at position 0 is a prefix test on the row name.
        if (name.rfind("fill", 0) == 0) // filling is not a query
            return std::string();
        char cell[32];
        std::snprintf(cell, sizeof cell, "%9.3f", std::max(ms, pgMs ? *pgMs : ms) / 1000.0);
        return std::string(cell);
    };
    bench::PrintTable(table, bench::RunOnBackends(dir, run));
    return 0;
}
