#pragma once
// The per-format readers behind ReadFirstSheet and the cell texts they share.
// Each reader returns the raw rows; ReadFirstSheet trims and checks them.
#include "core/io/SheetReader.h"

#include <QByteArray>

#include <utility>

namespace cs::sheet {

Sheet ReadXlsx(const QString& path);
Sheet ReadXls(const QString& path);
QList<NamedSheet> ReadXlsxSheets(const QString& path);
QList<NamedSheet> ReadXlsSheets(const QString& path);
Sheet ReadDelimited(const QByteArray& bytes);

// Collects the cells a reader finds into a Sheet, refusing a cell beyond the
// spreadsheet grid (kMaxSheetRows × kMaxSheetColumns) or a sheet whose rows
// would hold more than kMaxSheetCells cells: a tiny file naming cell XFD1048576
// in every row must not make the reader allocate gigabytes.
class SheetBuilder {
public:
    // 0-based row and column; an empty text only checks the place.
    void set(qint64 row, qint64 column, const QString& text);
    Sheet take() { return std::move(sheet_); }

private:
    Sheet sheet_;
    qint64 cells_ = 0; // cells held by the rows so far, blanks before a cell included
};

// The shortest decimal text of a number, at 15 significant digits.
QString NumberText(double value);

// How a cell's number format shows its value.
enum class NumberKind { Number, Date, DateTime, Time };
// A serial date number (days since the workbook's epoch) as text of the kind;
// NumberText when it is no valid date.
QString SerialText(double serial, NumberKind kind, bool epoch1904);

[[noreturn]] void RaiseNotASpreadsheet(const QString& path);
// What a file holds, or unpacks to, is beyond kMaxSheetBytes; names the limit.
[[noreturn]] void RaiseTooLarge(const QString& path);

} // namespace cs::sheet
