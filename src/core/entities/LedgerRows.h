#pragma once
// Rules shared by the entity classes of the receivable/payable ledgers and the
// statement journals.
#include <QDate>
#include <QString>
#include <QtGlobal>

class Tbase;
class Tdm;

namespace cs {

// Rounds every amount column of the row half away from zero to the 4 stored
// decimals and cuts the summary column `textColumn` to its width. PostgreSQL
// would round, and refuse a long text, on its own, while SQLite keeps what it
// is given; done here, both store the same row.
void PrepareLedgerRow(Tbase& row, const QString& textColumn, int textWidth);

// Refuses a row without a date: it has no place in a running balance.
void RequireLedgerDate(const QDate& date);

// The journal sequence of a new row of `table` (cw_jcjl or cw_jcjl1) dated
// `date`: one above the highest of that day, or for the day's first row the
// date as yyyymmdd followed by 00001. Read inside the writer transaction, so
// two clients never take the same number.
qint64 NextJournalSequence(Tdm& dm, const QString& table, const QDate& date);

} // namespace cs
