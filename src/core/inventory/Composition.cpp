/*
 * Stores which components an item is made of as JC_WPZC rows. SaveComposition checks the item and
 * replaces all its rows inside one transaction, so a refusal leaves the earlier composition in
 * place; DeleteComposition removes the rows the same way.
 */
#include "core/inventory/Composition.h"

#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/entities/TJC_WPZC.h"

namespace cs {

void RequireCompositionItem(Tdm& dm, int itemId)
{
    TJC_WPINFO item(dm);
    if (!item.LoadById(itemId))
        Tbase::RaiseError(QStringLiteral("物品资料不存在"));
    if (item.isCategory())
        Tbase::RaiseError(QStringLiteral("有下一级节点了,故不能创建生产模块!!!"));
}

void SaveComposition(Tdm& dm, int itemId, const QVector<CompositionLine>& lines)
{
    TransactionGuard guard(dm);
    RequireCompositionItem(dm, itemId);
    // Old rows go first, so the new lines replace rather than add; every component must exist, or
    // the whole save rolls back.
    Exec(dm, QStringLiteral("delete from JC_WPZC where wpzid = ?"), {itemId});
    for (const CompositionLine& line : lines) {
        if (!Scalar(dm, QStringLiteral("select ID from jc_wpinfo where ID = ?"), {line.componentId}).isValid())
            Tbase::RaiseError(QStringLiteral("物品资料不存在"));
        TJC_WPZC row(dm);
        row.setwpzid(itemId);
        row.setwpsubid(line.componentId);
        row.setwpsl(line.quantity);
        row.setwpbz(line.remark);
        row.Save();
    }
    guard.commit();
}

void DeleteComposition(Tdm& dm, int itemId)
{
    TransactionGuard guard(dm);
    Exec(dm, QStringLiteral("delete from JC_WPZC where wpzid = ?"), {itemId});
    guard.commit();
}

} // namespace cs
