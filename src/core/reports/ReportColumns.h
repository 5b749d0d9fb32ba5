/*
 * Inline helpers that fill ReportColumn positionally, in its field order: field, title, type,
 * footerSum, width, visible. Only Quantity and Amount columns sum into the footer by default. def
 * fills the five fields every report names, and the caller sets the rest on the copy it returns.
 */
#pragma once
// Short ways to declare reports and their columns.
#include "core/reports/ReportDef.h"

namespace cs::reports {

inline ReportColumn Text(const QString& field, const QString& title, int width = 90)
{
    return {field, title, ColumnType::Text, false, width, true};
}
// The title repeats the field because the column is never shown in the grid or the CSV, which keep
// only visible columns. WriteReportXlsx still passes it on with visible false, and Integer is the
// default type because most hidden fields are IDs.
inline ReportColumn Hidden(const QString& field, ColumnType type = ColumnType::Integer) { return {field, field, type, false, 60, false}; }
inline ReportColumn Quantity(const QString& field, const QString& title, bool sum = true)
{
    return {field, title, ColumnType::Quantity, sum, 80, true};
}
inline ReportColumn Amount(const QString& field, const QString& title, bool sum = true)
{
    return {field, title, ColumnType::Amount, sum, 90, true};
}
inline ReportColumn Price(const QString& field, const QString& title) { return {field, title, ColumnType::Price, false, 80, true}; }
inline ReportColumn Day(const QString& field, const QString& title) { return {field, title, ColumnType::Date, false, 85, true}; }
inline ReportColumn Whole(const QString& field, const QString& title, int width = 70)
{
    return {field, title, ColumnType::Integer, false, width, true};
}

// A report's name, screen, caption, right and filters; its declaration adds the rest.
inline ReportDef def(const QString& name, const QString& screen, const QString& title, const QString& right, QVector<ReportFilter> filters)
{
    // Every other ReportDef field keeps its declared default, so partyKind starts as "K" and
    // totals has no group field.
    ReportDef r;
    r.name = name;
    r.screen = screen;
    r.title = title;
    r.right = right;
    r.filters = std::move(filters);
    return r;
}

// The item columns most reports show.
inline QVector<ReportColumn> ItemColumns()
{
    return {Text(QStringLiteral("wp_no"), QStringLiteral("物品编号")), Text(QStringLiteral("wp_mc"), QStringLiteral("物品名称"), 140),
            Text(QStringLiteral("wp_xh"), QStringLiteral("型号")), Text(QStringLiteral("wp_gg"), QStringLiteral("规格")),
            Text(QStringLiteral("wp_jldw"), QStringLiteral("计量单位"), 60)};
}

} // namespace cs::reports
