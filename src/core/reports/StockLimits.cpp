/*
 * Saves and reads an item's stock limits in jc_kcsx. Saving loads the item and warehouse's
 * existing row when FindRow finds one, sets both limits and saves, all inside a transaction that
 * is committed only after Save returns. Reading sums the limits, so a warehouse gives that row's
 * values and warehouse 0 adds up all of them.
 */
#include "core/reports/StockLimits.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_KCSX.h"
#include "core/base/Errors.h"

#include <QSqlQuery>

namespace cs {

void SaveStockLimit(Tdm& dm, int itemId, int warehouseId, double lower, double upper)
{
    if (warehouseId <= 0)
        throw Error(QStringLiteral("错误:请选择好仓库"));
    TransactionGuard guard(dm);
    TJC_KCSX row(dm);
    if (const int id = TJC_KCSX::FindRow(dm, itemId, warehouseId); id > 0)
        row.LoadById(id);
    row.setWPID(itemId);
    row.setCKID(warehouseId);
    row.setXX1(lower);
    row.setXX2(upper);
    row.Save();
    guard.commit();
}

QPair<QVariant, QVariant> StoredStockLimit(Tdm& dm, int itemId, int warehouseId)
{
    QSqlQuery q(dm.adoc);
    QString sql = QStringLiteral("select sum(XX1), sum(XX2) from JC_KCSX where WPID = ?");
    QVariantList values{itemId};
    // Without a warehouse the condition stays on the item alone, so every warehouse's limits fall
    // into the sums.
    if (warehouseId > 0) {
        sql += QStringLiteral(" and CKID = ?");
        values << warehouseId;
    }
    Exec(q, sql, values);
    // An aggregate without group by yields one row even when nothing matches, with null sums, so
    // the empty pair comes back only if no row is returned at all.
    if (!q.next())
        return {};
    return {q.value(0), q.value(1)};
}

} // namespace cs
