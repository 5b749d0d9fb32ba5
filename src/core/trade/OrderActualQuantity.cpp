#include "core/trade/OrderActualQuantity.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/money/LedgerSql.h"

namespace cs {

void RefreshActualQuantities(Tdm& dm, OrderKind kind)
{
    const bool sales = kind == OrderKind::Sales;
    const int documentKind = code(sales ? DocType::SalesDelivery : DocType::PurchaseReceipt);
    const int lineFlag = sales ? -1 : 1; // sub_flg of the order lines of the direction
    // Only lines whose figure changes are written: rewriting every line on
    // each search would leave a dead row version per line on PostgreSQL.
    const QString actual = QStringLiteral("coalesce((select %1 from dbjlsub"
                                          " where dbjlsub.sub_ddsubid = xs_ddsub.AUTOID and sub_djlx = ? and sub_sh = 1), 0)")
                               .arg(ExactSumSql(dm.backend(), QStringLiteral("sub_wpsl")));
    TransactionGuard tx(dm);
    Exec(dm, QStringLiteral("update xs_ddsub set sub_sjfs = %1 where sub_flg = ? and sub_sjfs <> %1").arg(actual),
         {documentKind, lineFlag, documentKind});
    tx.commit();
}

} // namespace cs
