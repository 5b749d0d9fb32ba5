#pragma once
// The price import of the customer price list. A sheet lists customer
// prices after its title row (from its first row when it has none, see
// TitleRule); columns: 1 customer name (empty: the
// customer of the row above), 2 contact person, 3 telephone, 5 item name,
// 6 model, 7 unit, 8 price, 9 item remark.
//
// Every row of the chosen customers is checked first; when any is bad,
// all bad rows are reported with their row numbers and nothing is written.
// Otherwise all rows are written in one transaction: missing customers are
// created (top level, kind "K"), missing items under the category named after
// their customer, and each row sets the customer's record of that item (a
// new one when there is none) to the price, dated the import date.
#include "core/io/Import.h"

#include <QDate>
#include <QStringList>

namespace cs {

struct PriceImportOptions {
    QDate date;               // "导入日期："
    bool taxIncluded = false; // "含税否" of customers the import creates
    QStringList customers;    // the ticked entries of the list
};

// The entries of the tick list: the customer names of the sheet, each once,
// in the order they first appear.
QStringList PriceImportCustomers(const Sheet& sheet);

// The workbook's import: every row of each ticked sheet (by name), checked
// and written all together as ImportPrices does; a fault names its sheet.
ImportResult ImportPriceSheets(Tdm& dm, const QList<NamedSheet>& sheets, const QStringList& ticked, const PriceImportOptions& options,
                               const ImportProgress& progress = {});

// Imports the rows of the ticked customers. `progress` is told after each
// written row; returning false stops the import and writes nothing.
ImportResult ImportPrices(Tdm& dm, const Sheet& sheet, const PriceImportOptions& options, const ImportProgress& progress = {});

} // namespace cs
