#pragma once
// What a value must be for the database to hold it exactly and for the
// engine to compute with it exactly, checked on every entity write so that
// screens, imports and the command line are refused alike, with the same
// text on SQLite and PostgreSQL (SQLite would otherwise store anything).
//
// - A text column holds at most its declared number of characters, and no
//   NUL character.
// - A numeric(p,s) column holds |x| < 10^(p−s) once rounded to s decimals:
//   numeric(18,4) amounts, prices and quantities stay below 10^14. Values
//   must be finite.
// - The engine multiplies: a line's quantity × price is its amount and
//   quantity × cost its stock value, and stock values are summed in units of
//   1/10^8 in 64-bit integers (kc_wpck), which hold about 9.2 × 10^10. Each
//   such product stays below kMaxLineProduct, so a line's value and a
//   handful of them summed stay whole and exact.
// - Tax rates lie in [0, kTaxRateLimit): the price excluding tax divides by
//   1 + rate / 100.
//
// The column declarations are read from the company database's own schema
// (as the migrations created it), never kept a second time here.
#include <QString>
#include <QVariant>
#include <QVector>

class Tdm;

namespace cs {

struct TableDef;

inline constexpr double kMaxLineProduct = 1e10;
inline constexpr double kTaxRateLimit = 100;

// What one column was declared to hold.
struct DeclaredColumn {
    int length = 0;    // characters of a text column; 0: no limit
    int precision = 0; // digits of a numeric column; 0: not numeric(p,s)
    int scale = 0;
};

// The declarations of a table description's columns, in its order.
struct DeclaredColumns {
    QVector<DeclaredColumn> columns;
};

// The bound on |x| of a numeric(precision, scale) column: 10^(precision − scale).
double NumericLimit(int precision, int scale);

// The declarations of def's columns, read once per connection.
const DeclaredColumns& DeclaredColumnsOf(Tdm& dm, const TableDef& def);

// Checks the values (in def's column order) about to be written; `loaded`
// holds the row as read, and a value equal to it is not checked again, so a
// row written before these checks can still be posted or updated. Raises
// "错误:" + a text naming the field and its limit.
void CheckStorable(Tdm& dm, const TableDef& def, const QVector<QVariant>& values, const QVector<QVariant>* loaded);

// `text` cut to the characters def's `column` holds: for a text copied into
// a shorter column (a line remark kept with a price record).
QString FitToColumn(Tdm& dm, const TableDef& def, const QString& column, const QString& text);

} // namespace cs
