// Rows that name a document (or a line) that is not there: lines without
// their header, invoice lines billing a line that is gone, and ledger and
// journal rows of a kind whose source document is missing or of a kind no
// writer uses.
#include "core/check/CheckGroups.h"
#include "core/check/CheckRows.h"

namespace cs::check {
namespace {

// Each select gives: the row's key, the kind (-1: none) and id of what it
// names, and a number to show.
struct OrphanRows {
    // Heading of the problem text; each row found is reported under it.
    const char* what;
    const char* table;
    // Key column of `table`, used both in the message and to name the row for the problem list.
    const char* key;
    // Must give exactly four columns (key, kind or -1, id named, number or '') and end without an
    // order clause, since the reader appends " order by 1".
    QString sql;
};

// The sources a ledger or journal row may name, by its kind: a condition on
// the row (alias z, kind column `kind`, source column `source`) that holds
// when the source is there.
QString sourceExists(const QString& kind, const QString& source, const QString& documents, const QString& settlements,
                     const QString& invoices, const QString& transfers, const QString& settlementLines)
{
    // Each non-empty list of kind codes, written as it goes inside "in (...)", adds one
    // alternative; a row passes when any alternative holds.
    QStringList cases;
    // The document case also requires the dbjl row to have the row's own kind, so a row naming an
    // existing document of another kind still counts as missing.
    if (!documents.isEmpty())
        cases << QStringLiteral("(z.%1 in (%3) and exists (select 1 from dbjl d where d.ID = z.%2 and d.DJLX = z.%1))")
                     .arg(kind, source, documents);
    if (!settlements.isEmpty())
        cases << QStringLiteral("(z.%1 in (%3) and exists (select 1 from sfd s where s.ID = z.%2))").arg(kind, source, settlements);
    // Here the source column holds a settlement line's autoid, and the kind checked is that of the
    // line's header in sfd.
    if (!settlementLines.isEmpty())
        cases << QStringLiteral("(z.%1 in (%3) and exists (select 1 from sfdsub l join sfd s on s.ID = l.sub_fid"
                                " where l.autoid = z.%2 and s.DJLX = z.%1))")
                     .arg(kind, source, settlementLines);
    // For zw_zwjlf, invoices is "0": a row of kind 0 passes when kp has its DJID. A row of kind 40
    // matches no case and is reported even if some table holds its id.
    if (!invoices.isEmpty())
        cases << QStringLiteral("(z.%1 in (%3) and exists (select 1 from kp k where k.ID = z.%2))").arg(kind, source, invoices);
    if (!transfers.isEmpty())
        cases << QStringLiteral("(z.%1 in (%3) and exists (select 1 from ql_txzz t where t.ID = z.%2))").arg(kind, source, transfers);
    // A row whose kind is in no list never passes, which is how kinds that no writer uses are
    // found.
    return cases.join(QStringLiteral(" or "));
}

QList<OrphanRows> orphanRows()
{
    // Kind 0 with source 0 passes without any source; only zw_zwjl and zw_zkjl add this case, so
    // in zw_zwjlf a kind-0 row still needs a kp row.
    const QString openingRow = QStringLiteral("(z.%1 = 0 and z.%2 = 0)");
    // Checks run and report in this list's order.
    return {
        {"明细没有单据", "dbjlsub", "autoid",
         QStringLiteral("select z.autoid, z.sub_djlx, z.sub_id, z.sub_djbh from dbjlsub z where not exists (select 1 from dbjl d where d.ID = z.sub_id)")},
        {"订单明细没有订单", "xs_ddsub", "AUTOID",
         QStringLiteral("select z.AUTOID, -1, z.SUB_FID, '' from xs_ddsub z where not exists (select 1 from xs_dd d where d.ID = z.SUB_FID)")},
        {"开票明细没有开票单", "kpsub", "AUTOID",
         QStringLiteral("select z.AUTOID, -1, z.FID, z.fdh from kpsub z where not exists (select 1 from kp k where k.ID = z.FID)")},
        {"开票明细的来源单据明细已不存在", "kpsub", "AUTOID",
         QStringLiteral("select z.AUTOID, -1, z.fdhid, z.fdh from kpsub z"
                        " where z.fdhsubid > 0 and not exists (select 1 from dbjlsub s where s.autoid = z.fdhsubid)")},
        {"收付款明细没有单据", "sfdsub", "autoid",
         QStringLiteral("select z.autoid, -1, z.sub_fid, '' from sfdsub z where not exists (select 1 from sfd s where s.ID = z.sub_fid)")},
        {"往来账没有来源单据", "zw_zwjl", "AUTOID",
         QStringLiteral("select z.AUTOID, z.DJLX, z.DJID, z.DJBH from zw_zwjl z where not (%1 or %2)")
             .arg(sourceExists(QStringLiteral("DJLX"), QStringLiteral("DJID"), QStringLiteral("11, 12, 21, 22"), QStringLiteral("31, 32"),
                               {}, {}, {}),
                  openingRow.arg(QStringLiteral("DJLX"), QStringLiteral("DJID")))},
        {"发票往来账没有来源单据", "zw_zwjlf", "AUTOID",
         QStringLiteral("select z.AUTOID, z.DJLX, z.DJID, z.DJBH from zw_zwjlf z where not (%1)")
             .arg(sourceExists(QStringLiteral("DJLX"), QStringLiteral("DJID"), {}, QStringLiteral("31, 32"), QStringLiteral("0"), {}, {}))},
        {"账户流水没有来源单据", "zw_zkjl", "autoid",
         QStringLiteral("select z.autoid, z.djlx, z.djid, z.djbh from zw_zkjl z where not (%1 or %2)")
             .arg(sourceExists(QStringLiteral("djlx"), QStringLiteral("djid"), {}, {}, {}, QStringLiteral("91, 92"), QStringLiteral("31, 32")),
                  openingRow.arg(QStringLiteral("djlx"), QStringLiteral("djid")))},
        {"销售对账记录没有来源单据", "cw_jcjl", "ID",
         QStringLiteral("select z.ID, z.djlx, z.fid, '' from cw_jcjl z where not (%1)")
             .arg(sourceExists(QStringLiteral("djlx"), QStringLiteral("fid"), QStringLiteral("21, 22"), QStringLiteral("31, 311"),
                               QStringLiteral("210"), {}, {}))},
        {"采购对账记录没有来源单据", "cw_jcjl1", "ID",
         QStringLiteral("select z.ID, z.djlx, z.fid, '' from cw_jcjl1 z where not (%1)")
             .arg(sourceExists(QStringLiteral("djlx"), QStringLiteral("fid"), QStringLiteral("11, 12"), QStringLiteral("32, 321"),
                               QStringLiteral("110"), {}, {}))},
    };
}

} // namespace

void CheckOrphanRows(Tdm& dm, ProblemList& out)
{
    // The list and its SQL are rebuilt on each call; nothing is cached between checks.
    for (const OrphanRows& o : orphanRows()) {
        const QString table = QString::fromLatin1(o.table);
        // Ordering by the key keeps each check's problems in key order.
        ForEachRow(dm, o.sql + QStringLiteral(" order by 1"), {}, [&](const QSqlQuery& q) {
            QStringList named;
            // -1 marks tables without a kind column, so no kind name is shown for them.
            if (q.value(1).toInt() >= 0)
                named << KindName(q.value(1).toInt());
            // The id is printed as an integer, so a non-numeric value shows as 0.
            named << QStringLiteral("ID %1").arg(q.value(2).toInt());
            // Selects that have no number give '', which leaves it out of the text.
            if (!q.value(3).toString().isEmpty())
                named << q.value(3).toString();
            // Key 15, kind -1, id 7 and number '' in xs_ddsub give "订单明细没有订单：xs_ddsub 15（ID 7）".
            out.add(kCheckOrphans,
                    QStringLiteral("%1：%2 %3（%4）").arg(QString::fromUtf8(o.what), table, q.value(0).toString(), named.join(QLatin1Char(' '))),
                    {RowName(table, QString::fromLatin1(o.key), q.value(0))});
        });
    }
}

} // namespace cs::check
