/*
 * Collects check problems through ProblemList, which caps the entries per category yet keeps
 * counting all of them. take() emits the entries grouped by the order each category first
 * appeared, each group followed by an "N more" line when it overflowed. UnitsSql and UnitsOf carry
 * 4-decimal values as whole 1/10000 units. ForEachRow streams a query on dm.adoc into a callback.
 */
#include "core/check/CheckRows.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/LineSums.h"
#include "core/base/CellText.h"

#include <QHash>

#include <cmath>
#include <utility>

namespace cs::check {

void ProblemList::add(const QString& category, const QString& text, const QStringList& rows)
{
    // The count grows past the cap, so take() knows the total: 503 adds keep 500 and report "另有 3
    // 处".
    if (++counts_[category] <= kShown)
        problems_.append({category, text, rows});
}

QList<CheckProblem> ProblemList::take()
{
    QList<CheckProblem> out;
    QStringList order;
    // Categories are listed in order of first appearance, not alphabetically.
    for (const CheckProblem& p : std::as_const(problems_))
        if (!order.contains(p.category))
            order << p.category;
    // Problems stay in the order found; the remainder line closes its category.
    for (const QString& category : std::as_const(order)) {
        for (const CheckProblem& p : std::as_const(problems_))
            if (p.category == category)
                out.append(p);
        const int more = counts_.value(category) - kShown;
        if (more > 0)
            out.append({category, QStringLiteral("另有 %1 处同类问题未列出").arg(more), {}});
    }
    // Both containers are cleared, so counts do not carry into later use.
    problems_.clear();
    counts_.clear();
    return out;
}

// Rounding before the cast makes 1.2345 stored as 1.23449999… still give 12345.
QString UnitsSql(const QString& expr) { return QStringLiteral("cast(round((%1) * 10000) as bigint)").arg(expr); }

QString UnitsText(Units units) { return CellText(FromUnits(units), QString()); }

Units UnitsOf(const QVariant& value)
{
    if (value.isNull())
        return 0;
    // A server's numeric may arrive as a double: exact for whole numbers below 2^53.
    if (value.typeId() == QMetaType::Double)
        return std::llround(value.toDouble());
    return Units(ParseUnits(value));
}

void ForEachRow(Tdm& dm, const QString& sql, const QVariantList& params, const std::function<void(const QSqlQuery&)>& row)
{
    QSqlQuery q(dm.adoc);
    // Rows are visited once, so the query need not keep earlier rows for moving back.
    q.setForwardOnly(true);
    Exec(q, sql, params);
    while (q.next())
        row(q);
}

QString KindName(int djlx)
{
    static const QHash<int, QString> names = {
        {0, QStringLiteral("物品初始")},      {1, QStringLiteral("销售订单")},     {2, QStringLiteral("采购订单")},
        {11, QStringLiteral("采购入库单")},   {12, QStringLiteral("采购退货单")},  {13, QStringLiteral("其他入库单")},
        {21, QStringLiteral("销售出库单")},   {22, QStringLiteral("销售退货单")},  {23, QStringLiteral("其他出库单")},
        {31, QStringLiteral("收款单")},       {32, QStringLiteral("付款单")},      {33, QStringLiteral("提现或转账")},
        {61, QStringLiteral("报损单")},       {62, QStringLiteral("报溢单")},      {91, QStringLiteral("转出")},
        {92, QStringLiteral("转入")},         {110, QStringLiteral("采购开票")},   {210, QStringLiteral("销售开票")},
        {188, QStringLiteral("生产领料单")},
    };
    // Unknown kinds read as "类型 N".
    return names.value(djlx, QStringLiteral("类型 %1").arg(djlx));
}

QString RowName(const QString& table, const QString& key, const QVariant& value)
{
    // Example: ("dbjl", "ID", 42) gives "dbjl ID=42".
    return QStringLiteral("%1 %2=%3").arg(table, key, value.toString());
}

} // namespace cs::check
