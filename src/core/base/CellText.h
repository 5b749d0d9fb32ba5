#pragma once
// The text a grid cell shows for a value. Grids, printed lists and the
// command-line tool's text output share it, so a value reads the same
// everywhere.
#include <QString>
#include <QVariant>

namespace cs {

// How a value is shown: numbers through a mask, dates as dates (SQLite's ISO
// date text included), everything else as text.
enum class CellKind { Text, Number, Integer, Date, DateText };
CellKind CellKindOf(const QVariant& value);
bool IsNumberValue(const QVariant& value);

// Null gives "". Numbers go through the mask ("0.00", "#,##0.0#": '0' digits
// always shown, '#' only when not zero, ',' groups thousands), rounded half
// away from zero; without a mask a number shows up to 4 decimals without
// trailing zeros. Dates read yyyy-MM-dd, with " hh:mm:ss" when they carry a
// time. Text that parses as a number is formatted when a mask is given (some
// drivers deliver decimals as text).
QString CellText(const QVariant& value, const QString& format);

} // namespace cs
