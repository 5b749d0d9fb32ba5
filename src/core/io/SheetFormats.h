#pragma once
// The per-format readers behind ReadFirstSheet and the cell texts they share.
// Each reader returns the raw rows; ReadFirstSheet trims and checks them.
#include "core/io/SheetReader.h"

#include <QByteArray>

namespace cs::sheet {

Sheet ReadXlsx(const QString& path);
Sheet ReadXls(const QString& path);
QList<NamedSheet> ReadXlsxSheets(const QString& path);
QList<NamedSheet> ReadXlsSheets(const QString& path);
Sheet ReadDelimited(const QByteArray& bytes);

// Puts a cell into rows, growing rows and the row as needed.
void SetCell(QList<QStringList>& rows, int row, int column, const QString& text);

// The shortest decimal text of a number, at 15 significant digits.
QString NumberText(double value);

// How a cell's number format shows its value.
enum class NumberKind { Number, Date, DateTime, Time };
// A serial date number (days since the workbook's epoch) as text of the kind;
// NumberText when it is no valid date.
QString SerialText(double serial, NumberKind kind, bool epoch1904);

[[noreturn]] void RaiseNotASpreadsheet(const QString& path);

} // namespace cs::sheet
