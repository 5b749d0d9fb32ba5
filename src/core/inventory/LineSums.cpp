/*
 * Reads an item's stock totals and posted-line sums as whole units of a ten-thousandth, for one
 * warehouse or over all of them. Totals come from kc_wpck and line sums from the posted rows of
 * dbjlsub; each is cast to text in SQL and read back by ParseUnits. ReadSumsBefore combines both
 * with the last posted cost in one query. A warehouse ID of 0 or less means every warehouse,
 * through itemAndStore and the optional "ckid = ?" tests, whose placeholders must follow the same
 * order.
 */
#include "core/inventory/LineSums.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"

namespace cs {
namespace {

// A line's quantity and value in whole units, signed by direction (see the
// totals' migration for why SQLite rounds).
QString quantityUnits(Tdm& dm)
{
    // Quantity scaled by 10000 and signed by sub_fg: 2.5 with sub_fg -1 gives -25000. SQLite gets
    // an explicit integer cast.
    return dm.backend() == Backend::Postgres ? QStringLiteral("round(sub_wpsl * 10000) * sub_fg")
                                             : QStringLiteral("cast(round(sub_wpsl * 10000) as integer) * sub_fg");
}

QString valueUnits(Tdm& dm)
{
    // A product of two scaled factors, so value counts in hundred-millionths: 2 × 3.5 gives 20000
    // × 35000 = 700000000.
    return dm.backend() == Backend::Postgres
        ? QStringLiteral("round(sub_wpsl * 10000) * round(sub_cbj * 10000) * sub_fg")
        : QStringLiteral("cast(round(sub_wpsl * 10000) as integer) * cast(round(sub_cbj * 10000) as integer) * sub_fg");
}

QString lastCostQuery(bool oneStore, const QString& sequenceTest)
{
    // The cost of the posted line with the highest sub_blxh; `sequenceTest` adds one more
    // placeholder after the item and warehouse ones.
    return QStringLiteral("(select sub_cbj from dbjlsub where sub_wpid = ?%1 and sub_sh = 1%2 order by sub_blxh desc limit 1)")
        .arg(oneStore ? QStringLiteral(" and sub_ckid = ?") : QString(), sequenceTest);
}

QString totalsQuery(bool oneStore)
{
    // coalesce keeps one row even with no stock record, giving "0" for both sums.
    return QStringLiteral("(select cast(coalesce(sum(sl), 0) as text) as q, cast(coalesce(sum(je), 0) as text) as v"
                          " from kc_wpck where wpid = ?%1) t")
        .arg(oneStore ? QStringLiteral(" and ckid = ?") : QString());
}

QVariantList itemAndStore(int itemId, int warehouseId)
{
    QVariantList p{itemId};
    // Item first, warehouse second, the order every query here binds them in.
    if (warehouseId > 0)
        p << warehouseId;
    return p;
}

} // namespace

ValueUnits ParseUnits(const QVariant& v)
{
    // Text is parsed digit by digit, so no value passes through a double; a leading minus is the
    // only sign taken, and reading stops at the first dot or other non-digit: "-12345.0" gives
    // -12345, "" gives 0.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    const QString text = v.toString().trimmed();
    ValueUnits out = 0;
    bool negative = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == 0 && c == QLatin1Char('-')) {
            negative = true;
            continue;
        }
        if (c == QLatin1Char('.'))
            break; // whole numbers only; a numeric may print ".0"
        if (!c.isDigit())
            break;
        out = out * 10 + (c.unicode() - '0');
    }
    return negative ? -out : out;
}

StockSums ReadTotals(Tdm& dm, int warehouseId, int itemId)
{
    QSqlQuery& q
        = ExecCached(dm, QStringLiteral("select t.q, t.v from ") + totalsQuery(warehouseId > 0), itemAndStore(itemId, warehouseId));
    StockSums s;
    if (q.next()) {
        s.quantity = Units(ParseUnits(q.value(0)));
        s.value = ParseUnits(q.value(1));
    }
    q.finish();
    return s;
}

QMap<int, StockSums> ReadTotalsByWarehouse(Tdm& dm, int itemId)
{
    QSqlQuery& q = ExecCached(dm, QStringLiteral("select ckid, cast(sl as text), cast(je as text) from kc_wpck where wpid = ?"), {itemId});
    QMap<int, StockSums> out;
    while (q.next())
        out[q.value(0).toInt()] = {Units(ParseUnits(q.value(1))), ParseUnits(q.value(2))};
    q.finish();
    return out;
}

PointSums ReadSumsBefore(Tdm& dm, int warehouseId, int itemId, std::optional<double> sequence)
{
    const bool oneStore = warehouseId > 0;
    const QVariantList key = itemAndStore(itemId, warehouseId);
    QString sql;
    QVariantList params;
    if (sequence) {
        // The totals less the posted lines at or after the point: for a line
        // saved today those are a handful, whatever the item's history.
        sql = QStringLiteral("select t.q, t.v, s.q, s.v, %1 from %2,"
                             " (select cast(coalesce(sum(%3), 0) as text) as q, cast(coalesce(sum(%4), 0) as text) as v"
                             " from dbjlsub where sub_wpid = ?%5 and sub_sh = 1 and sub_blxh >= ?) s")
                  .arg(lastCostQuery(oneStore, QStringLiteral(" and sub_blxh < ?")), totalsQuery(oneStore), quantityUnits(dm),
                       valueUnits(dm), oneStore ? QStringLiteral(" and sub_ckid = ?") : QString());
        // Placeholders follow the text: the last-cost subquery (key, then its sequence), the
        // totals (key), the line sums (key, then the sequence). Totals of 50000 less 20000 from
        // lines at or after the point leave 30000.
        params << key << *sequence << key << key << *sequence;
    } else {
        // Without a point nothing is subtracted, and the last cost is that of any posted line.
        sql = QStringLiteral("select t.q, t.v, '0', '0', %1 from %2").arg(lastCostQuery(oneStore, QString()), totalsQuery(oneStore));
        params << key << key;
    }
    QSqlQuery& q = ExecCached(dm, sql, params);
    PointSums out;
    if (q.next()) {
        out.sums = {Units(ParseUnits(q.value(0))), ParseUnits(q.value(1))};
        out.sums -= StockSums{Units(ParseUnits(q.value(2))), ParseUnits(q.value(3))};
        out.lastCost = q.value(4).toDouble();
    }
    q.finish();
    return out;
}

double LastPostedCost(Tdm& dm, int warehouseId, int itemId, double sequence)
{
    QVariantList params = itemAndStore(itemId, warehouseId);
    params << sequence;
    // Unlike ReadSumsBefore, which takes the cost strictly before the point, this includes a line
    // at the sequence itself.
    return Scalar(dm,
                  QStringLiteral("select sub_cbj from dbjlsub where sub_wpid = ?%1 and sub_sh = 1 and sub_blxh <= ?"
                                 " order by sub_blxh desc limit 1")
                      .arg(warehouseId > 0 ? QStringLiteral(" and sub_ckid = ?") : QString()),
                  params)
        .toDouble();
}

} // namespace cs
