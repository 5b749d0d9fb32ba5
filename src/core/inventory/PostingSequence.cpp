/*
 * Gives lines their place in the posting sequence: the next number is one above the highest used
 * for the line's date and direction, or the date's first number.
 */
#include "core/inventory/PostingSequence.h"

#include "core/db/Sql.h"
#include "core/entities/Tdbjlsub.h"
#include "core/frame/TWEXTOOL.h"

namespace cs {

double NextSequenceNumber(Tdm& dm, const QDate& date, int direction)
{
    // A null date needs "is null", since "= ?" never matches null.
    const QString sql = QStringLiteral("select max(sub_blxh) from dbjlsub where sub_djrq %1 and sub_fg = ?")
                            .arg(TWEXTOOL::IsNullDate(date) ? QStringLiteral("is null") : QStringLiteral("= ?"));
    QVariantList params;
    if (!TWEXTOOL::IsNullDate(date))
        params << date;
    params << direction;
    const double highest = Scalar(dm, sql, params).toDouble();
    if (highest != 0)
        return highest + 1;
    // A line without a date counts as day 0, ahead of every dated line.
    const long long day = TWEXTOOL::IsNullDate(date) ? 0 : TWEXTOOL::DateToDigits(date).toLongLong();
    // For an outbound line of 5 March 2021: 20210305 × 10^7 + 2000001 = 202103052000001; any
    // direction other than 1 takes the outbound base.
    return double(day * 10000000LL + (direction == 1 ? 1000001LL : 2000001LL));
}

void AssignSequence(Tdbjlsub& line)
{
    if (line.sub_fg() == 1 || line.sub_fg() == -1)
        line.setsub_blxh(NextSequenceNumber(line.dm(), line.sub_djrq(), line.sub_fg()));
}

} // namespace cs
