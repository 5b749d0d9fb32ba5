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
    TransactionGuard tx(dm);
    Exec(dm,
         QStringLiteral("update xs_ddsub set sub_sjfs = coalesce((select %1 from dbjlsub"
                        " where dbjlsub.sub_ddsubid = xs_ddsub.AUTOID and sub_djlx = ? and sub_sh = 1), 0)"
                        " where sub_flg = ?")
             .arg(ExactSumSql(dm.backend(), QStringLiteral("sub_wpsl"))),
         {documentKind, lineFlag});
    tx.commit();
}

} // namespace cs
