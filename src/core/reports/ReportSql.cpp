/*
 * Builds SQL fragments for report queries that work on both the PostgreSQL and SQLite backends,
 * and never puts a value into the SQL text. On SQLite, quantity and value expressions are scaled
 * to whole 1/10000 or 1/100000000 units so that sums add as integers, and UnitsDivisor scales the
 * total back once; on PostgreSQL the columns are used as they are. The tree helpers work out a
 * level's code length and subtree filter from the parent code. Bind, LikePart and Period add
 * values to ReportQuery::values in the same order as their '?' marks, so text and bindings must be
 * built in step.
 */
#include "core/reports/ReportSql.h"

#include "core/money/LedgerSql.h"

namespace cs::reports {

QString Sum(Backend b, const QString& expr, const QString& window) { return ExactSumSql(b, expr, window); }

// Example on SQLite: quantity 1.5 with sign -1 gives round(1.5 × -1 × 10000) = -15000, and the
// divisor " / 10000.0" turns the sum back into -1.5.
QString QuantityUnits(Backend b, const QString& row)
{
    if (b == Backend::Postgres)
        return QStringLiteral("%1.sub_wpsl * %1.sub_fg").arg(row);
    return QStringLiteral("cast(round(%1.sub_wpsl * %1.sub_fg * 10000) as integer)").arg(row);
}

// Example on SQLite: quantity 2.5 and cost price 3.1234 give 25000 × 31234 = 780850000. Divided by
// 100000000.0 this is 7.8085, which equals 2.5 × 3.1234 with no rounding drift.
QString ValueUnits(Backend b, const QString& row)
{
    if (b == Backend::Postgres)
        return QStringLiteral("%1.sub_wpsl * %1.sub_cbj * %1.sub_fg").arg(row);
    // Whole 1/10000 units multiply and add as integers, as the stock totals do.
    return QStringLiteral("cast(round(%1.sub_wpsl * 10000) as integer) * cast(round(%1.sub_cbj * 10000) as integer) * %1.sub_fg").arg(row);
}

// `value` picks the 8-decimal divisor for quantity × price products. Otherwise the 4-decimal
// divisor for plain quantities is used.
QString UnitsDivisor(Backend b, bool value)
{
    if (b == Backend::Postgres)
        return {};
    return value ? QStringLiteral(" / 100000000.0") : QStringLiteral(" / 10000.0");
}

QString ValueSum(Backend b, const QString& row, const QString& window)
{
    // An empty window gives a plain aggregate. A window text such as a partition and order clause
    // turns the sum into a running total, and the divisor is applied after the window closes.
    const QString over = window.isEmpty() ? QString() : QStringLiteral(" over (") + window + QLatin1Char(')');
    return QStringLiteral("(sum(%1)%2%3)").arg(ValueUnits(b, row), over, UnitsDivisor(b, true));
}

QString CodePrefix(const QString& column, int n) { return QStringLiteral("substr(%1, 1, %2)").arg(column).arg(n); }

// Both forms give an integer: for month 3 of year Y the result is Y × 100 + 3, which can be
// compared with ReportParams year and month packed the same way.
QString YearMonth(Backend b, const QString& column)
{
    if (b == Backend::Postgres)
        return QStringLiteral("cast(extract(year from %1) * 100 + extract(month from %1) as integer)").arg(column);
    return QStringLiteral("cast(strftime('%Y%m', %1) as integer)").arg(column);
}

// Each level adds 5 characters: "00000" (the top) gives 5, "00001" gives 10, and a 10-character
// parent gives 15.
int ChildCodeLength(const QString& parentCode) { return parentCode == QLatin1String("00000") ? 5 : int(parentCode.size()) + 5; }

QString NodeKey(const ReportParams& p) { return CodePrefix(QStringLiteral("w.wp_ccbm"), ChildCodeLength(p.parentCode)); }

// For parent "00001" this binds "00001%", which keeps items whose code starts with that branch. At
// the top no condition and no value is added.
QString Subtree(ReportQuery& q, const ReportParams& p)
{
    if (p.parentCode == QLatin1String("00000"))
        return {};
    return QStringLiteral(" and w.wp_ccbm like ") + Bind(q, p.parentCode + QLatin1Char('%'));
}

// The parent code is bound before `keep` runs, so any values `keep` binds come after it in
// q.values, matching the order of the '?' marks in the text.
QString LevelRows(ReportQuery& q, const ReportParams& p, const QString& columns, const QString& sums, const QString& order,
                  const std::function<QString(ReportQuery&)>& keep)
{
    QString sql = QStringLiteral("select %1 from jc_wpinfo a left join (%2) b on b.code = a.wp_ccbm where a.wp_sjbm = ").arg(columns, sums)
        + Bind(q, p.parentCode);
    if (keep)
        sql += keep(q);
    return sql + QStringLiteral(" order by ") + order;
}

// The backslash is escaped first so that the escapes added for % and _ are not doubled. For
// example, the text 50% is bound as %50\%% and matches it only literally.
QString LikePart(ReportQuery& q, const QString& column, const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    q.values << QStringLiteral("%") + escaped + QStringLiteral("%");
    return column + QStringLiteral(" like ? escape '\\'");
}

// Both ends are inclusive. `from` is bound before `to` to match the order of the two '?' marks.
QString Period(ReportQuery& q, const QString& column, const ReportParams& p)
{
    q.values << p.from << p.to;
    return column + QStringLiteral(" >= ? and ") + column + QStringLiteral(" <= ?");
}

QString Bind(ReportQuery& q, const QVariant& value)
{
    q.values << value;
    return QStringLiteral("?");
}

} // namespace cs::reports
