#pragma once
// Saving an order as the order screens and `cangshu-cli doc` do: the rows'
// items are settled first (by code, or by name when the company works
// without item codes), then the order commands store header and lines, all
// in one transaction. Also the production quantity a new sales order line
// proposes from the item's projected stock.
#include "core/frame/DocType.h"
#include "core/trade/OrderCommands.h"

#include <QString>
#include <QVector>

class Tdm;

namespace cs {

// The texts a row shows for its item (wp_mc, wp_xh, wp_jldw). A row that
// names its item by text is given the item of that name and model held for
// the party, created under the party when there is none.
struct OrderRowItem {
    QString name;
    QString model;
    QString unit;
};

// Whether a row takes its item by its texts rather than by its item ID.
// With item codes off (option 22) every row of "保存" and of the sales
// order's "保存并审核" does; the purchase order's "保存并审核" always keeps
// the row's item. With item codes on, only a sales order row saved without
// an item is found by its name.
bool OrderRowTakesItemByName(OrderKind kind, AfterSave after, bool itemCodes, int itemId);

// "保存" / "保存并审核": `items` holds the texts of each of `lines` (same
// order, same count). One transaction: an item created for a row is gone
// again when the order is refused. Returns the order's ID.
int SaveOrderRows(Tdm& dm, const OrderHeader& header, QVector<OrderLine> lines, const QVector<OrderRowItem>& items, AfterSave after,
                  bool itemCodes);

// The production quantity (sub_scsl) of a sales order line entered with
// `quantity` on a new order: what the item's projected stock cannot cover,
// 0 when it covers all of it.
double ProductionQuantity(Tdm& dm, int itemId, double quantity);

} // namespace cs
