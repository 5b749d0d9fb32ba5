#include "core/trade/DataRepair.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/trade/PriceArithmetic.h"

#include <QVector>

namespace cs {

void RepairCustomerPrices(Tdm& dm)
{
    struct Price {
        int id;
        double price, priceExTax;
    };
    TransactionGuard guard(dm);
    // The prices are computed here rather than in SQL, so the rounding is
    // half away from zero on exact decimals on both backends. Every row is
    // read before the first update runs.
    QVector<Price> changed;
    {
        QSqlQuery& q
            = ExecCached(dm, QStringLiteral("select id, zqdj, zkl, wpsl, wpdj, wpbhsdj from JC_KHWPZL where coalesce(khlb, '') <> 'G'"));
        while (q.next()) {
            const double price = MarkedUpPrice(q.value(1).toDouble(), q.value(2).toDouble(), QStringLiteral("0.0"));
            const double exTax = PriceExcludingTax(price, q.value(3).toDouble());
            if (price != q.value(4).toDouble() || exTax != q.value(5).toDouble())
                changed.append({q.value(0).toInt(), price, exTax});
        }
        q.finish();
    }
    for (const Price& p : changed)
        Exec(dm, QStringLiteral("update JC_KHWPZL set wpdj = ?, wpbhsdj = ? where id = ?"), {p.price, p.priceExTax, p.id});
    guard.commit();
}

} // namespace cs
