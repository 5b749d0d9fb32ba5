/*
 * Helpers the ledger and journal entities call in their saves: they normalise a row before it is
 * written, refuse a row without a date, and number a journal row within its day.
 */
#include "core/entities/LedgerRows.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/Tbase.h"
#include "core/base/NumberText.h"

#include <cmath>

namespace cs {

void PrepareLedgerRow(Tbase& row, const QString& textColumn, int textWidth)
{
    const TableDef& def = row.def();
    for (int i = 0; i < def.columns.size(); ++i)
        if (def.columns[i].type == ColType::Num)
            row.setValue(i, RoundHalfAway(row.value(i).toDouble(), 4));
    const QString text = row.value(textColumn).toString();
    if (text.size() > textWidth)
        row.setValue(textColumn, text.left(textWidth));
}

void RequireLedgerDate(const QDate& date)
{
    if (TWEXTOOL::IsNullDate(date))
        Tbase::RaiseError(QStringLiteral("登记日期不能为空"));
}

qint64 NextJournalSequence(Tdm& dm, const QString& table, const QDate& date)
{
    // `table` is one of the two journal names the classes pass, never data.
    const qint64 next
        = std::llround(Scalar(dm, QStringLiteral("select coalesce(max(lsh), 0) + 1 from %1 where djrq = ?").arg(table), {date}).toDouble());
    // When the day has no row the query gives 1, so the day's first row becomes yyyyMMdd × 100000
    // + 1, a thirteen-digit number. Later rows that day take max + 1, ending 00002, 00003 and so
    // on.
    if (next != 1)
        return next;
    return date.toString(QStringLiteral("yyyyMMdd")).toLongLong() * 100000 + 1;
}

} // namespace cs
