#pragma once
// The master data and documents the posting benchmarks save through the
// engine: warehouses, suppliers, customers and items made by the commands
// the screens call, and lines and headers filled as a screen fills them.
#include "core/frame/DocType.h"
#include "core/inventory/DocumentDraft.h"

#include <QDate>
#include <vector>

class Tdm;

namespace bench {

// A company's master data: items, warehouses, suppliers and customers.
struct Company {
    std::vector<int> items, stores, suppliers, customers;
};

// `stores` warehouses, `parties` parties taking turns as supplier and
// customer, and `items` items, in one transaction.
Company MasterData(Tdm& dm, int items, int stores, int parties);

// A line of `quantity` at `price`, its cost price the same, without tax or
// discount.
cs::DocumentLine LineOf(int item, int store, double quantity, double price);

// A header of type `type`; `number` becomes B00000001 and so on.
cs::DocumentHeader HeaderOf(int type, const QDate& date, int party, int store, int number);

// A new document as a screen starts it (PrepareNewDocument: the next number
// of its counter, the server's date), for `party` and `store`.
cs::DocumentHeader NewHeader(Tdm& dm, cs::DocType type, int party, int store);

// The draft a screen holds after its rows were filled with `lines`. Each row
// carries a name, since a delivery saves only the rows whose item has one.
cs::DocumentDraft DraftOf(const cs::DocumentHeader& header, const QVector<cs::DocumentLine>& lines);

} // namespace bench
