#pragma once
// Documents as the screens fill them, for saving and posting through the core
// commands (SaveDocument, SaveAndPostDocument).
#include "core/inventory/DocumentCommands.h"
#include "core/base/NumberText.h"

#include <QDate>

namespace cs::test {

inline DocumentHeader NewHeader(int type, const QDate& date, int party, int warehouse, const QString& number)
{
    DocumentHeader h;
    h.type = type;
    h.date = date;
    h.partyId = party;
    h.number = number;
    h.warehouseId = warehouse;
    return h;
}

// A line without tax or discount: its price, price excluding tax, price
// before discount and cost price are all `price`. Warehouse 0: the header's.
inline DocumentLine PlainLine(int item, double quantity, double price, int warehouse = 0)
{
    DocumentLine l;
    l.itemId = item;
    l.quantity = quantity;
    l.taxRate = 0;
    l.discountFactor = 1;
    l.price = l.priceExTax = l.priceBeforeDiscount = l.costPrice = price;
    l.amount = RoundHalfAway(quantity * price, 4);
    l.warehouseId = warehouse;
    return l;
}

} // namespace cs::test
