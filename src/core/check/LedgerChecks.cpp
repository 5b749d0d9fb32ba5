// Ledgers against their documents. Balances are never stored, they are sums
// of ledger rows; what can disagree is each row with the document it comes
// from. Every posted document is turned into the rows posting writes
// (kind, source, party or account, increase, decrease), the stored rows are
// set beside them, and whatever does not pair up is reported: a changed
// amount, a missing or extra row, a row moved to another party. Rows whose
// document is gone are left to the orphan check.
#include "core/check/CheckGroups.h"
#include "core/check/CheckRows.h"
#include "core/frame/DocType.h"

namespace cs::check {
namespace {

// Ledger rows and the rows their sources should have written. Both selects
// give kind, id, holder (party or account), number, zj, js in whole units.
struct LedgerComparison {
    QString category;
    QString ledger;      // table of the rows
    QString holderWord;  // "单位" or "账户"
    QString holderTable; // where the holder's name is
    QString holderName;  // its column
    QString expected;
    QString found;
    QString (*kindName)(int kind);
};

QString compareSql(const LedgerComparison& c)
{
    return QStringLiteral("select g.kind, g.id, g.holder, g.number, g.ezj, g.ejs, g.en, g.fzj, g.fjs, g.fn, h.%1 from ("
                          " select kind, id, holder, max(number) as number, sum(ezj) as ezj, sum(ejs) as ejs, sum(en) as en,"
                          " sum(fzj) as fzj, sum(fjs) as fjs, sum(fn) as fn from ("
                          " select kind, id, holder, number, zj as ezj, js as ejs, 1 as en, 0 as fzj, 0 as fjs, 0 as fn from (%2) e"
                          " union all"
                          " select kind, id, holder, number, 0, 0, 0, zj, js, 1 from (%3) f) u"
                          " group by kind, id, holder"
                          " having sum(ezj) <> sum(fzj) or sum(ejs) <> sum(fjs) or sum(en) <> sum(fn)) g"
                          " left join %4 h on h.ID = g.holder order by g.kind, g.id, g.holder")
        .arg(c.holderName, c.expected, c.found, c.holderTable);
}

void compare(Tdm& dm, ProblemList& out, const LedgerComparison& c)
{
    ForEachRow(dm, compareSql(c), {}, [&](const QSqlQuery& q) {
        const int kind = q.value(0).toInt();
        const auto side = [&](int first) {
            return QStringLiteral("增加 %1 减少 %2（%3 行）")
                .arg(UnitsText(UnitsOf(q.value(first))), UnitsText(UnitsOf(q.value(first + 1))))
                .arg(UnitsOf(q.value(first + 2)));
        };
        out.add(c.category,
                QStringLiteral("%1 %2 %3 %4：%5应为 %6，实为 %7")
                    .arg(c.kindName(kind), q.value(3).toString(), c.holderWord, q.value(10).toString(), c.ledger, side(4), side(7)),
                {QStringLiteral("%1 djlx=%2 djid=%3").arg(c.ledger).arg(kind).arg(q.value(1).toInt())});
    });
}

QString invoiceKindName(int kind) { return kind == code(DocType::InvoiceBalance) ? QStringLiteral("开票单") : KindName(kind); }

// A posted receipt's or payment's lines in units, per document.
QString settlementLines()
{
    return QStringLiteral("(select sub_fid, sum(%1) as l from sfdsub group by sub_fid)").arg(UnitsSql(QStringLiteral("sub_sfje")));
}

// The party ledger zw_zwjl: a posted purchase receipt or sales return owes
// the party its unpaid remainder (JSJE), a delivery or purchase return is
// owed it (ZJJE), none when nothing is left; a receipt decreases the party's
// balance by its lines and discount, a payment increases it.
LedgerComparison partyLedger()
{
    const QString remainder = QStringLiteral("(%1 - %2 - %3)").arg(UnitsSql(QStringLiteral("d.zhje")), UnitsSql(QStringLiteral("d.yhje")),
                                                                    UnitsSql(QStringLiteral("d.sfje")));
    const QString withDiscount = QStringLiteral("(coalesce(t.l, 0) + %1)").arg(UnitsSql(QStringLiteral("s.yhje")));
    return {kCheckPartyLedger,
            QStringLiteral("zw_zwjl"),
            QStringLiteral("单位"),
            QStringLiteral("jc_dwinfo"),
            QStringLiteral("dw_mc"),
            QStringLiteral("select d.DJLX as kind, d.ID as id, d.DWID as holder, d.djbh as number,"
                           " case when d.DJLX in (21, 12) then %1 else 0 end as zj, case when d.DJLX in (11, 22) then %1 else 0 end as js"
                           " from dbjl d where d.sh = 1 and d.DJLX in (11, 12, 21, 22) and %1 <> 0"
                           " union all"
                           " select s.DJLX, s.ID, s.DWID, s.DJBH, case when s.DJLX = 32 then %2 else 0 end,"
                           " case when s.DJLX = 31 then %2 else 0 end"
                           " from sfd s left join %3 t on t.sub_fid = s.ID where s.SH = 1 and s.DJLX in (31, 32)")
                .arg(remainder, withDiscount, settlementLines()),
            QStringLiteral("select z.DJLX as kind, z.DJID as id, z.DWID as holder, z.DJBH as number, %1 as zj, %2 as js from zw_zwjl z"
                           " where (z.DJLX in (11, 12, 21, 22) and exists (select 1 from dbjl d where d.ID = z.DJID and d.DJLX = z.DJLX))"
                           " or (z.DJLX in (31, 32) and exists (select 1 from sfd s where s.ID = z.DJID and s.DJLX = z.DJLX))")
                .arg(UnitsSql(QStringLiteral("z.ZJJE")), UnitsSql(QStringLiteral("z.JSJE"))),
            &KindName};
}

// The invoice ledger zw_zwjlf: receipts and payments by their lines alone,
// a sales invoice increases the party's balance by its amount, a purchase
// invoice decreases it.
LedgerComparison invoiceLedger()
{
    const QString amount = UnitsSql(QStringLiteral("k.KPJE"));
    return {kCheckPartyLedger,
            QStringLiteral("zw_zwjlf"),
            QStringLiteral("单位"),
            QStringLiteral("jc_dwinfo"),
            QStringLiteral("dw_mc"),
            QStringLiteral("select s.DJLX as kind, s.ID as id, s.DWID as holder, s.DJBH as number,"
                           " case when s.DJLX = 32 then coalesce(t.l, 0) else 0 end as zj,"
                           " case when s.DJLX = 31 then coalesce(t.l, 0) else 0 end as js"
                           " from sfd s left join %1 t on t.sub_fid = s.ID where s.SH = 1 and s.DJLX in (31, 32)"
                           " union all"
                           " select 0, k.ID, k.DWID, k.djbh, case when k.lx = 'X' then %2 else 0 end, case when k.lx = 'C' then %2 else 0 end"
                           " from kp k")
                .arg(settlementLines(), amount),
            QStringLiteral("select z.DJLX as kind, z.DJID as id, z.DWID as holder, z.DJBH as number, %1 as zj, %2 as js from zw_zwjlf z"
                           " where (z.DJLX in (31, 32) and exists (select 1 from sfd s where s.ID = z.DJID and s.DJLX = z.DJLX))"
                           " or (z.DJLX = 0 and exists (select 1 from kp k where k.ID = z.DJID))")
                .arg(UnitsSql(QStringLiteral("z.ZJJE")), UnitsSql(QStringLiteral("z.JSJE"))),
            &invoiceKindName};
}

// The account ledger zw_zkjl: one row per line of a posted receipt (in) or
// payment (out), named by the line's key, and the two sides of a posted transfer.
LedgerComparison accountLedger()
{
    const QString line = UnitsSql(QStringLiteral("l.sub_sfje"));
    const QString amount = UnitsSql(QStringLiteral("t.JE"));
    return {kCheckAccountLedger,
            QStringLiteral("zw_zkjl"),
            QStringLiteral("账户"),
            QStringLiteral("jc_zkinfo"),
            QStringLiteral("zk_mc"),
            QStringLiteral("select s.DJLX as kind, l.autoid as id, l.sub_zkid as holder, s.DJBH as number,"
                           " case when s.DJLX = 31 then %1 else 0 end as zj, case when s.DJLX = 32 then %1 else 0 end as js"
                           " from sfdsub l join sfd s on s.ID = l.sub_fid where s.SH = 1 and s.DJLX in (31, 32)"
                           " union all select 91, t.ID, t.FZKID, t.DJBH, 0, %2 from ql_txzz t where t.SH = 1"
                           " union all select 92, t.ID, t.SZKID, t.DJBH, %2, 0 from ql_txzz t where t.SH = 1")
                .arg(line, amount),
            QStringLiteral("select z.djlx as kind, z.djid as id, z.zkid as holder, z.djbh as number, %1 as zj, %2 as js from zw_zkjl z"
                           " where (z.djlx in (31, 32) and exists (select 1 from sfdsub l join sfd s on s.ID = l.sub_fid"
                           " where l.autoid = z.djid and s.DJLX = z.djlx))"
                           " or (z.djlx in (91, 92) and exists (select 1 from ql_txzz t where t.ID = z.djid))")
                .arg(UnitsSql(QStringLiteral("z.zjje")), UnitsSql(QStringLiteral("z.jsje"))),
            &KindName};
}

// The totals the ledger rows are made from: a posted trade document's jsje
// is the sum of its line amounts and zhje equals it (no header discount
// factors); an invoice's KPJE is the sum of its lines.
void checkDocumentTotals(Tdm& dm, ProblemList& out)
{
    ForEachRow(dm,
               QStringLiteral("select d.DJLX, d.ID, d.djbh, %1, t.l, %2 from dbjl d"
                              " left join (select sub_id, sum(%3) as l from dbjlsub where sub_djlx in (11, 12, 21, 22) group by sub_id) t"
                              " on t.sub_id = d.ID"
                              " where d.sh = 1 and d.DJLX in (11, 12, 21, 22) and (%1 <> coalesce(t.l, 0) or %2 <> %1)"
                              " order by d.ID")
                   .arg(UnitsSql(QStringLiteral("d.jsje")), UnitsSql(QStringLiteral("d.zhje")), UnitsSql(QStringLiteral("sub_wpje"))),
               {}, [&](const QSqlQuery& q) {
                   out.add(kCheckPartyLedger,
                           QStringLiteral("%1 %2：单据金额应为 %3（明细合计），实为 %4，折后金额 %5")
                               .arg(KindName(q.value(0).toInt()), q.value(2).toString(), UnitsText(UnitsOf(q.value(4))),
                                    UnitsText(UnitsOf(q.value(3))), UnitsText(UnitsOf(q.value(5)))),
                           {RowName(QStringLiteral("dbjl"), QStringLiteral("ID"), q.value(1))});
               });
    ForEachRow(dm,
               QStringLiteral("select k.ID, k.djbh, %1, t.l from kp k"
                              " left join (select FID, sum(%2) as l from kpsub group by FID) t on t.FID = k.ID"
                              " where %1 <> coalesce(t.l, 0) order by k.ID")
                   .arg(UnitsSql(QStringLiteral("k.KPJE")), UnitsSql(QStringLiteral("KPJE"))),
               {}, [&](const QSqlQuery& q) {
                   out.add(kCheckPartyLedger,
                           QStringLiteral("开票单 %1：开票金额应为 %2（明细合计），实为 %3")
                               .arg(q.value(1).toString(), UnitsText(UnitsOf(q.value(3))), UnitsText(UnitsOf(q.value(2)))),
                           {RowName(QStringLiteral("kp"), QStringLiteral("ID"), q.value(0))});
               });
}

} // namespace

void CheckPartyLedger(Tdm& dm, ProblemList& out)
{
    checkDocumentTotals(dm, out);
    compare(dm, out, partyLedger());
    compare(dm, out, invoiceLedger());
}

void CheckAccountLedger(Tdm& dm, ProblemList& out) { compare(dm, out, accountLedger()); }

} // namespace cs::check
