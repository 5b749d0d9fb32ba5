#pragma once
// The import framework: a sheet whose first row holds the column titles is
// saved row by row through the caller's row function. Each row is its own
// transaction, so a bad row is rolled back and reported while the good rows
// are kept; the result lists every refused row at once.
#include "core/io/SheetReader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Tdm;

namespace cs {

struct ImportSpec {
    // The titles of the expected columns, in order; named in the message
    // when a sheet has too few columns.
    QStringList columns;
    // The fewest columns the title row must have; -1 for all of `columns`.
    int minColumns = -1;
    // Saves one row inside the row's transaction; raising (cs::Error or any
    // std::exception) refuses the row. The cells are padded with "" to at
    // least columns.size() entries.
    std::function<void(Tdm& dm, const QStringList& cells)> saveRow;
    // Progress is reported after every this many rows (and after the last).
    int progressEvery = 100;
};

struct ImportFailure {
    int row;         // spreadsheet row number; the title row is 1
    QString message; // the error's text without the "错误:" prefix
};

struct ImportResult {
    int saved = 0;
    QList<ImportFailure> failures;
    bool cancelled = false;

    // "导入 N 行" and, when rows were refused, one line per refused row.
    QString summary() const;
};

// Rows handled so far (saved, refused or blank) of all rows after the title
// row; returning false stops the import before the next row.
using ImportProgress = std::function<bool(int done, int total)>;

// Rows whose cells are all blank are skipped. A sheet without data rows, or
// whose title row has fewer columns than expected, raises cs::Error and
// nothing is written. A cs::Abort from the row function ends the import and
// propagates; the rows before it stay saved. Must not run inside an open
// transaction: a refused row could not be undone alone.
ImportResult RunImport(Tdm& dm, const Sheet& sheet, const ImportSpec& plan, const ImportProgress& progress = {});

} // namespace cs
