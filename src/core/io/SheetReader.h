#pragma once
// Reading the first sheet of a spreadsheet file as cell texts, for imports.
// The format is chosen by the file's content, whatever its extension:
// .xlsx (a zip package), legacy .xls (an OLE compound file) or delimited
// text (.csv, or tab-separated text as spreadsheets save it).
#include <QList>
#include <QString>
#include <QStringList>

namespace cs {

// What a reader accepts. Rows and columns are the spreadsheet grid's own
// limits; a file whose contents unpack to more than kMaxSheetBytes, or whose
// rows would hold more than kMaxSheetCells cells (blank cells before a
// cell count too), is refused before it is read whole.
constexpr qint64 kMaxSheetRows = 1048576;
constexpr qint64 kMaxSheetColumns = 16384; // A … XFD
constexpr qint64 kMaxSheetBytes = 200LL << 20;
constexpr qint64 kMaxSheetCells = 10000000;

// rows[i] is spreadsheet row i + 1 (the title row is rows[0]); blank rows
// inside the sheet stay as empty lists so row numbers match what the user
// sees. Trailing blank cells of a row and trailing blank rows are dropped.
struct Sheet {
    QList<QStringList> rows;

    // The cell's text, "" outside the sheet (0-based row and column).
    QString cell(int row, int column) const { return row >= 0 && row < rows.size() ? rows[row].value(column) : QString(); }
};

// Cell texts: numbers as the shortest decimal text of their value (at the 15
// significant digits a spreadsheet shows), dates formatted as dates as
// yyyy-MM-dd (with " hh:mm:ss" when they carry a time), times as hh:mm:ss,
// booleans as TRUE/FALSE, formulas as their last computed value.
// Delimited text may be UTF-8 (with or without BOM), UTF-16 with BOM, or
// GB18030 when the bytes are not valid UTF-8.
// Raises cs::Error ("错误:" + message) for a missing or unreadable file,
// a file that is no spreadsheet ("不是有效的电子表格文件"), a protected
// workbook, a first sheet without any cell, and a file beyond the limits above
// (the message names the limit).
Sheet ReadFirstSheet(const QString& path);

// Every sheet of a workbook with its name, in the workbook's order; a
// delimited text file is one sheet named after the file. Same errors as
// ReadFirstSheet, except that empty sheets are returned (with no rows).
struct NamedSheet {
    QString name;
    Sheet sheet;
};
QList<NamedSheet> ReadSheets(const QString& path);

} // namespace cs
