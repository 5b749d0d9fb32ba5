#include "core/money/PartyBalances.h"

#include "core/base/NumberText.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/money/LedgerSql.h"

namespace cs {

namespace {

// What a party's rows add up to from its side: the receivable of a customer
// (kind "K"), the payable of any other party. Exact to the stored decimals.
QString balanceSum(Tdm& dm, int partyId)
{
    const QString kind = Scalar(dm, QStringLiteral("select dw_lx from jc_dwinfo where id = ?"), {partyId}).toString().trimmed();
    const QString sum
        = ExactSumSql(dm.backend(), kind == QLatin1String("K") ? QStringLiteral("zjje - jsje") : QStringLiteral("jsje - zjje"));
    return QStringLiteral("coalesce(%1, 0)").arg(sum);
}

} // namespace

double PartyBalance(Tdm& dm, int partyId)
{
    return Scalar(dm, QStringLiteral("select %1 from zw_zwjl where dwid = ?").arg(balanceSum(dm, partyId)), {partyId}).toDouble();
}

double PartyBalanceBefore(Tdm& dm, int partyId, int documentId)
{
    // The document's own row: the first of a stock document with this id
    // (receipts, payments and opening rows are not
    // documents of this kind). Without one, A = 0 and only the opening counts.
    const int first
        = Scalar(dm,
                     QStringLiteral("select autoid from zw_zwjl where djlx <> ? and djlx <> ? and djlx <> ?"
                                    " and djid = ? order by autoid limit 1"),
                     {code(DocType::Receipt), code(DocType::Payment), code(DocType::OpeningBalance), documentId})
              .toInt();
    const QString sum = balanceSum(dm, partyId);
    const double before
        = Scalar(dm, QStringLiteral("select %1 from zw_zwjl where autoid < ? and dwid = ? and djid <> 0").arg(sum), {first, partyId})
              .toDouble();
    const double opening = Scalar(dm, QStringLiteral("select %1 from zw_zwjl where djlx = ? and dwid = ?").arg(sum),
                                      {code(DocType::OpeningBalance), partyId})
                               .toDouble();
    return RoundHalfAway(opening + before, 4);
}

} // namespace cs
