/*
 * Gives the demo company its money: a bank and a cash account with opening balances dated 90 days
 * back, receipts from up to four customers owing the most, payments to up to three suppliers owed
 * the most, a cash-to-bank transfer, then one receipt saved but not posted. Each amount is partOf
 * a balance that largestBalances reads from the ledger, so the amounts follow from the history
 * alone. The settle lambda fills one draft with a single account line and the maker read from user
 * 01.
 */
#include "core/demo/DemoSettlements.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/inventory/ValueListCommands.h"
#include "core/money/Accounts.h"
#include "core/money/Settlements.h"
#include "core/money/Transfers.h"
#include "core/base/NumberText.h"

#include <QSqlQuery>
#include <cmath>

namespace cs {
namespace {

// Parties of `kind` by what they owe (customers) or are owed (suppliers),
// largest first.
QVector<QPair<int, double>> largestBalances(Tdm& dm, const QString& kind, int limit)
{
    // Customers (K) owe zjje − jsje; any other kind is owed the reverse, jsje − zjje. Only
    // positive sums are kept, largest first, with DWID breaking ties so that the order repeats.
    const QString sign = kind == QLatin1String("K") ? QStringLiteral("zjje - jsje") : QStringLiteral("jsje - zjje");
    QSqlQuery q(dm.adoc);
    Exec(q,
         QStringLiteral("select l.DWID, sum(%1) as ye from zw_zwjl l join jc_dwinfo d on d.ID = l.DWID"
                        " where d.dw_lx = ? group by l.DWID having sum(%1) > 0 order by 2 desc, 1")
             .arg(sign),
         {kind});
    QVector<QPair<int, double>> out;
    while (q.next() && out.size() < limit)
        out.append({q.value(0).toInt(), q.value(1).toDouble()});
    return out;
}

int accountNamed(Tdm& dm, const QString& name)
{
    // An account with this name is reused, so a second run adds none. Otherwise it is created and
    // its new ID is read back by name.
    if (const QVariant id = Scalar(dm, QStringLiteral("select ID from jc_zkinfo where zk_mc = ?"), {name}); id.isValid())
        return id.toInt();
    // Through the value list, so the list of 收付账户 names the account too.
    SaveValueListEntry(dm, {0, QStringLiteral("收付账户"), name});
    return Scalar(dm, QStringLiteral("select ID from jc_zkinfo where zk_mc = ?"), {name}).toInt();
}

// A round part of a balance: half of it, to the hundred below.
double partOf(double balance)
{
    // Example: a balance of 1234.56 gives 1234.56 / 2 / 100 = 6.17, floored to 6, so 600. Below
    // 200 the half floors to 0, so a balance of 150 is settled whole as 150.00.
    const double half = std::floor(balance / 2 / 100) * 100;
    return half > 0 ? half : RoundHalfAway(balance, 2);
}

} // namespace

DemoSettlementSummary CreateDemoSettlements(Tdm& dm, const QDate& today)
{
    DemoSettlementSummary s;
    const int bank = accountNamed(dm, QStringLiteral("工商银行"));
    const int cash = accountNamed(dm, QStringLiteral("现金"));
    s.accounts = 2;
    SaveOpeningBankBalances(dm, {{bank, 200000}, {cash, 5000}}, today.addDays(-90));

    const QString maker = Scalar(dm, QStringLiteral("select kh_xm from kh_yhyinfo where kh_no = '01'")).toString();
    const auto settle = [&](int kind, int party, double amount, int account, double discount, const QDate& date, bool post) {
        SettlementDraft d;
        d.kind = kind;
        d.partyId = party;
        d.date = date;
        d.maker = maker;
        d.remark = kind == code(DocType::Receipt) ? QStringLiteral("收回货款") : QStringLiteral("支付货款");
        d.discount = discount;
        d.lines = {{account, amount, {}}};
        SaveSettlement(dm, d, post);
    };

    int n = 0;
    for (const auto& [party, balance] : largestBalances(dm, QStringLiteral("K"), 4)) {
        // The bank is used for even n and cash for odd n. The dates fall 20, 17, 14 and 11 days
        // back.
        settle(code(DocType::Receipt), party, partOf(balance), n % 2 ? cash : bank, 0, today.addDays(-20 + 3 * n), true);
        ++s.receipts;
        ++n;
    }
    n = 0;
    for (const auto& [party, balance] : largestBalances(dm, QStringLiteral("G"), 3)) {
        // Every payment goes through the bank and only the first carries a discount of 50. The
        // dates fall 15, 11 and 7 days back.
        settle(code(DocType::Payment), party, partOf(balance), bank, n == 0 ? 50 : 0, today.addDays(-15 + 4 * n), true);
        ++s.payments;
        ++n;
    }

    TransferDraft t;
    t.date = today.addDays(-5);
    t.maker = maker;
    t.remark = QStringLiteral("现金存入银行");
    t.amount = 3000;
    t.fromAccount = cash;
    t.toAccount = bank;
    SaveTransfer(dm, t, true);
    ++s.transfers;

    // This is read after the posted receipts, so the party is whoever still owes the most. When no
    // customer owes anything, no draft is saved.
    if (const auto owing = largestBalances(dm, QStringLiteral("K"), 1); !owing.isEmpty()) {
        settle(code(DocType::Receipt), owing.first().first, 100, bank, 0, today, false);
        ++s.drafts;
    }
    return s;
}

} // namespace cs
