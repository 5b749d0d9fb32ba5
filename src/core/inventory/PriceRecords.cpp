/*
 * Saves a party price record and, with the MarkPricedItems option on, flags its item as priced in
 * jc_wpinfo and in the loaded item object, all under one transaction guard.
 */
#include "core/inventory/PriceRecords.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_KHWPZL.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/system/tdblink.h"

namespace cs {

void StorePriceRecord(TJC_KHWPZL& record)
{
    Tdm& dm = record.dm();
    TransactionGuard guard(dm);
    record.Save();
    if (tdblink::of(dm).option(Option::MarkPricedItems)) {
        Exec(dm, QStringLiteral("update jc_wpinfo set WP_TYF = 1 where ID = ?"), {record.wpid()});
        // Keeps an item object already loaded with the record in step with the row just updated.
        if (TJC_WPINFO* item = record.Item())
            item->setWP_TYF(true);
    }
    guard.commit();
}

} // namespace cs
