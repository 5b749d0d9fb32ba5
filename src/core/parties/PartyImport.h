#pragma once
// The party import of the list "单位资料管理": one new party per spreadsheet
// row, under the level the list shows.
#include "core/io/Import.h"

namespace cs {

// Columns: 1 number, 2 name, 3 contact, 4 telephone, 5 kind ("K" or "G"),
// 6 not read, 7 fax, 8 mobile, 9 address. Every row is saved as a new party
// under `parentCode` with the party card's rules; the title row must reach
// the kind column.
ImportSpec PartyImportSpec(const QString& parentCode);

} // namespace cs
