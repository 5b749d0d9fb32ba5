#pragma once
// The item import of the item management screen: one new item per
// spreadsheet row, under the node the screen shows.
#include "core/io/Import.h"

namespace cs {

// Columns: 1 number, 2 name, 3 specification, 4 model, 5 not read, 6 unit.
// Every row is saved as a bought-in item ("外购件") under `parentCode` with
// the item card's rules; the title row must reach the name column.
ImportSpec ItemImportSpec(const QString& parentCode);

} // namespace cs
