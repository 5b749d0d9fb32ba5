/*
 * Builds and runs the read queries of the receivable/payable ledgers and renumbers a party's rows.
 * Every sum goes through ExactSumSql for the connection's backend. The detail query reuses one
 * ordering for its row numbers, its running balance and its result, so the three agree.
 */
#include "core/money/LedgerQueries.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/frame/TWEXTOOL.h"
#include "core/money/LedgerSql.h"

namespace cs {
namespace {

// Documents reads zw_zwjl; any other book reads zw_zwjlf.
QString bookTable(LedgerBook book) { return book == LedgerBook::Documents ? QStringLiteral("zw_zwjl") : QStringLiteral("zw_zwjlf"); }

bool isSupplier(Tdm& dm, int partyId)
{
    // An unknown party, or any kind other than G, reads as not a supplier, so its balance is taken
    // as receivable.
    return Scalar(dm, QStringLiteral("select dw_lx from jc_dwinfo where id = ?"), {partyId}).toString().trimmed() == QLatin1String("G");
}

double total(Tdm& dm, const QString& expr, const QString& kind)
{
    // Always reads the documents ledger zw_zwjl. coalesce gives 0 when the kind has no ledger
    // rows.
    return Scalar(dm,
                  QStringLiteral("select coalesce(%1, 0) from zw_zwjl where dwid in (select id from jc_dwinfo where dw_lx = ?)")
                      .arg(ExactSumSql(dm.backend(), expr)),
                  {kind})
        .toDouble();
}

} // namespace

double ReceivableTotal(Tdm& dm) { return total(dm, QStringLiteral("zjje - jsje"), QStringLiteral("K")); }

double PayableTotal(Tdm& dm) { return total(dm, QStringLiteral("jsje - zjje"), QStringLiteral("G")); }

DataSet LedgerSummary(Tdm& dm, LedgerBook book, const QString& parentCode, const QString& kind)
{
    // The sums are taken only over the parties of the level shown, each
    // through the ledger's party index, not over the whole ledger.
    const QString t = bookTable(book);
    // One multi-argument arg() call fills %1 with the table and %2 and %3 with the two sums in a
    // single pass. A customer's ysje is zjje − jsje and a supplier's yfje is jsje − zjje. Each
    // subquery is limited to parties of its kind under parentCode.
    QString sql
        = QStringLiteral("select a.ID, a.dw_no, a.dw_mc, a.dw_lxr, a.dw_lxdh, a.dw_lx, a.dw_sjbm, a.dw_bcbm, a.dw_SFXJ, a.dw_hsf,"
                         " b.ysje, c.yfje from jc_dwinfo a"
                         " left join (select dwid, %2 as ysje from %1"
                         "   where dwid in (select id from jc_dwinfo where dw_sjbm = ? and dw_lx = 'K') group by dwid) b on a.ID = b.dwid"
                         " left join (select dwid, %3 as yfje from %1"
                         "   where dwid in (select id from jc_dwinfo where dw_sjbm = ? and dw_lx = 'G') group by dwid) c on a.ID = c.dwid"
                         " where a.dw_sjbm = ?")
              .arg(t, ExactSumSql(dm.backend(), QStringLiteral("zjje - jsje")), ExactSumSql(dm.backend(), QStringLiteral("jsje - zjje")));
    // One parentCode is bound for each subquery and one for the outer where, in placeholder order.
    // When kind is given, it is bound last to match the appended clause.
    QVariantList params{parentCode, parentCode, parentCode};
    if (!kind.isEmpty()) {
        sql += QStringLiteral(" and a.dw_lx = ?");
        params << kind;
    }
    sql += QStringLiteral(" order by a.dw_bcbm, a.ID");
    DataSet out;
    TWEXTOOL(dm).OpenSql(out, sql, params);
    return out;
}

void NumberPartyLedger(Tdm& dm, int partyId)
{
    TransactionGuard guard(dm);
    // Numbers the documents ledger zw_zwjl whatever book is shown. Rows already at their position
    // are left out of the update.
    Exec(dm,
         QStringLiteral("update zw_zwjl set xh = r.n from"
                        " (select autoid, row_number() over (order by djrq, autoid) as n from zw_zwjl where dwid = ?) r"
                        " where zw_zwjl.autoid = r.autoid and zw_zwjl.xh <> r.n"),
         {partyId});
    guard.commit();
}

DataSet PartyLedgerDetail(Tdm& dm, LedgerBook book, int partyId)
{
    // The same text serves the row_number window, the running-sum window and the final order by,
    // so xh and ye follow the rows as listed.
    const QString order = QStringLiteral("order by a.DJRQ, a.AUTOID");
    const QString balance = isSupplier(dm, partyId) ? QStringLiteral("a.JSJE - a.ZJJE") : QStringLiteral("a.ZJJE - a.JSJE");
    const QString sql
        = QStringLiteral("select a.AUTOID, a.DJRQ, a.DJBH, a.ZY, a.ZJJE, a.JSJE, a.DJLX, a.DJID, a.DWID,"
                         " row_number() over (%2) as xh, %3 as ye"
                         " from %1 a where a.DWID = ? %2")
              .arg(bookTable(book), order, ExactSumSql(dm.backend(), balance, order + QStringLiteral(" rows unbounded preceding")));
    DataSet out;
    TWEXTOOL(dm).OpenSql(out, sql, {partyId});
    return out;
}

} // namespace cs
