/*
 * Settles the item of each order row before the order is stored. A row that takes its item by name
 * gets the party's item of that name and model, found or created under the party's name. SaveOrder
 * then writes the header and lines inside the same transaction. It also works out the part of a
 * sales quantity that the projected stock cannot cover.
 */
#include "core/trade/OrderSave.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"
#include "core/inventory/OrderLookups.h"
#include "core/inventory/DraftCommands.h"
#include "core/base/NumberText.h"

namespace cs {

bool OrderRowTakesItemByName(OrderKind kind, AfterSave after, bool itemCodes, int itemId)
{
    // This test comes before the item-code check, so a purchase "保存并审核" keeps each row's item ID
    // even with item codes off.
    if (kind == OrderKind::Purchase && after == AfterSave::Approve)
        return false;
    if (!itemCodes)
        return true;
    return kind == OrderKind::Sales && after == AfterSave::Keep && itemId <= 0;
}

int SaveOrderRows(Tdm& dm, const OrderHeader& header, QVector<OrderLine> lines, const QVector<OrderRowItem>& items, AfterSave after,
                  bool itemCodes)
{
    // The counts are compared before the transaction opens, so a mismatch writes nothing.
    if (items.size() != lines.size())
        RaiseError(QStringLiteral("明细与物品资料的行数不一致"));
    const OrderKind kind = header.type == code(OrderKind::Sales) ? OrderKind::Sales : OrderKind::Purchase;
    TransactionGuard guard(dm);
    QString partyName;
    for (int r = 0; r < lines.size(); ++r) {
        if (!OrderRowTakesItemByName(kind, after, itemCodes, lines[r].itemId))
            continue;
        // The party's name is read at most once, and only when some row needs it.
        if (partyName.isEmpty())
            partyName = Scalar(dm, QStringLiteral("select dw_mc from jc_dwinfo where ID = ?"), {header.partyId}).toString();
        lines[r].itemId = FindOrCreateItemByName(dm, items[r].name, items[r].model, items[r].unit, partyName);
    }
    // The commit comes only after SaveOrder returns, so an error from SaveOrder also undoes any
    // items created above.
    const int id = SaveOrder(dm, header, lines, after);
    guard.commit();
    return id;
}

double ProductionQuantity(Tdm& dm, int itemId, double quantity)
{
    if (itemId <= 0)
        return 0;
    // The shortfall is rounded to 4 decimals. For example, a projected stock of 3 against a
    // quantity of 5 leaves -2 and returns 2, while a stock of 8 leaves 3 and returns 0.
    const double left = RoundHalfAway(cs::VirtualStockQuantity(dm, itemId) - quantity, 4);
    return left >= 0 ? 0 : -left;
}

} // namespace cs
