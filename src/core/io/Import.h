#pragma once
// The import framework: a sheet, with or without a row of column titles, is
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

// Whether a sheet's first row holds column titles is read from its content,
// so a file saved without its title row loses none of its rows: the row is
// titles when one of its cells is a known title, or when a cell of a number
// column holds text that is no number (a data row has a number there).
struct TitleRule {
    QStringList titles;       // compared trimmed and without regard to case
    QList<int> numberColumns; // 0-based
};
bool IsTitleRow(const QStringList& cells, const TitleRule& rule);

// Where a sheet's data rows are.
struct DataRows {
    int first = 0;             // the index in Sheet::rows of the first data row: 1 after titles, else 0
    int count = 0;             // data rows that are not blank
    bool titleSkipped = false; // the first row was taken as titles
};
DataRows FindDataRows(const Sheet& sheet, const TitleRule& rule);

// "读取 3 行（跳过表头）" or "读取 3 行（无表头）", for the importers' summaries.
QString RowsReadText(int rows, bool titleSkipped);

bool IsBlankRow(const QStringList& cells);

struct ImportSpec {
    // The titles of the expected columns, in order; named in the message
    // when a sheet has too few columns.
    QStringList columns;
    // The fewest columns the title row must have; -1 for all of `columns`.
    int minColumns = -1;
    // Further words a title row may hold besides `columns`, and the columns
    // that hold numbers: together they tell a title row from data.
    QStringList otherTitles;
    QList<int> numberColumns;
    TitleRule titleRule() const { return {columns + otherTitles, numberColumns}; }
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
    int read = 0;              // data rows that are not blank
    bool titleSkipped = false; // the first row (of a sheet) was taken as titles
    int saved = 0;
    QList<ImportFailure> failures;
    bool cancelled = false;

    // "读取 N 行（跳过表头），导入 M 行" and, when rows were refused, one
    // line per refused row.
    QString summary() const;
};

// Rows handled so far (saved, refused or blank) of all data rows; returning
// false stops the import before the next row.
using ImportProgress = std::function<bool(int done, int total)>;

// The first row is titles when the plan's known titles or number columns say so
// (TitleRule); rows whose cells are all blank are skipped. A sheet without
// data rows, or whose title row has fewer columns than expected, raises cs::Error and
// nothing is written. A cs::Abort from the row function ends the import and
// propagates; the rows before it stay saved. Must not run inside an open
// transaction: a refused row could not be undone alone.
ImportResult RunImport(Tdm& dm, const Sheet& sheet, const ImportSpec& plan, const ImportProgress& progress = {});

} // namespace cs
