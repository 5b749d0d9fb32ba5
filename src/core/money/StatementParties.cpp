/*
 * Finds the parties of one kind whose number or name contains the trimmed text, in either case,
 * and returns their IDs and names in tree-code order. A party is left out when its own code is any
 * party's parent code, so groups never show. A blank text returns an empty list without a query.
 */
#include "core/money/StatementParties.h"

#include "core/db/DataSet.h"
#include "core/db/Tdm.h"
#include "core/frame/TWEXTOOL.h"

namespace cs {

QVector<PartyMatch> FindStatementParties(Tdm& dm, const QString& kind, const QString& text)
{
    QVector<PartyMatch> out;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return out;
    const QString pattern = QLatin1Char('%') + t.toLower() + QLatin1Char('%');
    DataSet rows;
    TWEXTOOL(dm).OpenSql(rows,
                      QStringLiteral("select ID, dw_mc from jc_dwinfo where dw_lx = ?"
                                     " and (lower(dw_no) like ? or lower(dw_mc) like ?)"
                                     " and not exists (select 1 from jc_dwinfo c where c.dw_sjbm = jc_dwinfo.dw_bcbm)"
                                     " order by dw_bcbm"),
                      {kind, pattern, pattern});
    for (int r = 0; r < rows.recordCount(); ++r)
        out.push_back({rows.value(r, QStringLiteral("ID")).toInt(), rows.value(r, QStringLiteral("dw_mc")).toString()});
    return out;
}

} // namespace cs
