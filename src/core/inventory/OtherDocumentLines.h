#pragma once
// What the other receipt, other issue, overflow and loss report screens put into their lines beyond the grid's values when they save: the
// receipt and the issue keep the row price as cost; overflow and loss lines
// sit in the header's warehouse and carry the item's cost price as reference
// price; a loss line is valued at that cost price whatever the grid showed.
#include "core/db/DataSet.h"
#include "core/inventory/DocumentStore.h"

class Tdm;

namespace cs {

void ApplyOtherDocumentRules(Tdm& dm, int type, QVector<DocumentLine>& lines);

// The warehouse in which an item has stock: of its posted lines grouped by
// warehouse in ascending id, the last whose stock is above 0; 0 when none.
int StockedWarehouse(Tdm& dm, int itemId);

// Ordered − delivered + returned of a sales order line; 0 for no line.
double OutstandingOrderQuantity(Tdm& dm, int orderLineId);

// The in/out types of other receipts ("R") or issues ("C"): id, crlx.
DataSet InOutTypesOf(Tdm& dm, const QString& kindCode);

} // namespace cs
