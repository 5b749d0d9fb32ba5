/*
 * Reads and writes a party's opening row in zw_zwjl, the one with DJID 0 and the opening-balance
 * kind. The listing joins those rows onto the parties of one level. The save updates or creates
 * the row inside its own guard, then removes any further opening rows of the same party.
 */
#include "core/money/OpeningBalances.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TZW_ZWJL.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/TWEXTOOL.h"

namespace cs {

DataSet OpeningBalanceList(Tdm& dm, const QString& kind, const QString& parentCode)
{
    DataSet out;
    // A left join, so a party without an opening row still appears with null row fields, and a
    // party with several opening rows appears once per row.
    TWEXTOOL(dm).OpenSql(out,
                      QStringLiteral("select a.ID, a.dw_no, a.dw_mc, a.dw_lxr, a.dw_lxdh, a.dw_lx, a.dw_sjbm, a.dw_bcbm, a.dw_SFXJ,"
                                     " b.autoid, b.djrq, b.zjje, b.jsje, b.zy, b.djbh from jc_dwinfo a"
                                     " left join zw_zwjl b on b.dwid = a.ID and b.djid = 0 and b.djlx = ?"
                                     " where a.dw_sjbm = ? and a.dw_lx = ? order by a.dw_bcbm, a.ID, b.autoid"),
                      {code(DocType::OpeningBalance), parentCode, kind});
    return out;
}

void SaveOpeningBalance(Tdm& dm, int partyId, double receivable, double payable)
{
    TransactionGuard guard(dm);
    if (Scalar(dm, QStringLiteral("select count(*) from jc_dwinfo where ID = ?"), {partyId}).toInt() == 0)
        RaiseError(QStringLiteral("单位不存在"));
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q, QStringLiteral("select autoid from zw_zwjl where djid = 0 and djlx = ? and dwid = ? order by autoid"),
         {code(DocType::OpeningBalance), partyId});
    QVector<int> found;
    while (q.next())
        found << q.value(0).toInt();
    // Releases the result set before the row is loaded and saved on the same connection.
    q.finish();

    TZW_ZWJL row(dm);
    if (!found.isEmpty())
        row.LoadById(found.first());
    // Every save stamps today's server date on the row, even when it is updating an existing one.
    row.setDJRQ(TWEXTOOL(dm).ServerDate());
    row.setDWID(partyId);
    row.setZJJE(receivable);
    row.setJSJE(payable);
    row.setDJBH(QString());
    row.setDJLX(code(DocType::OpeningBalance));
    row.setDJID(0);
    row.Save();
    // found.mid(1) is empty when there are zero or one rows, so only the second and later opening
    // rows are deleted, and only after the kept row is saved.
    for (int extra : found.mid(1)) {
        TZW_ZWJL duplicate(dm, extra);
        duplicate.Delete();
    }
    guard.commit();
}

} // namespace cs
