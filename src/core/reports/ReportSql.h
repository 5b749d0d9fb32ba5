#pragma once
// SQL pieces the report declarations share. Values never enter the text:
// each piece that needs one appends it to the query's bound values.
#include "core/db/ConnectionConfig.h"
#include "core/reports/ReportDef.h"

#include <QString>

namespace cs::reports {

// sum(expr) exact to the 4 stored decimals on both backends (NULL over no rows).
QString Sum(Backend b, const QString& expr, const QString& window = {});
// Σ quantity × cost price × sign, exact to the 8 decimals of the product
// (the value the posting engine keeps), optionally as a running window.
QString ValueSum(Backend b, const QString& row, const QString& window = {});
// Quantity × sign and quantity × cost price × sign of a line of `row`, in
// whole units of their stored precision on SQLite (which keeps the columns
// as doubles: 1/10000 and 1/100000000), as they are on PostgreSQL; such
// units add exactly and are divided once (UnitsDivisor).
QString QuantityUnits(Backend b, const QString& row);
QString ValueUnits(Backend b, const QString& row);
// "" on PostgreSQL, else " / 10000.0" (quantity) or " / 100000000.0" (value).
QString UnitsDivisor(Backend b, bool value);
// The first n characters of a code.
QString CodePrefix(const QString& column, int n);
// year × 100 + month of a date column.
QString YearMonth(Backend b, const QString& column);
// Code length of the rows directly under a tree code ("00000": 5).
int ChildCodeLength(const QString& parentCode);

// Tree levels. The grouping key of the nodes directly under p.parentCode
// (over items w); " and w.wp_ccbm like ?" keeping the sums to that subtree
// (nothing at the top); and the level's rows: the item columns of jc_wpinfo a
// joined to `sums` (a select of code and its sums) on the node's code, kept
// to those `keep` adds conditions for (" and …", built after the level's code).
QString NodeKey(const ReportParams& p);
QString Subtree(ReportQuery& q, const ReportParams& p);
QString LevelRows(ReportQuery& q, const ReportParams& p, const QString& columns, const QString& sums, const QString& order,
                  const std::function<QString(ReportQuery&)>& keep = {});

// `like ?` for a part of a text, with % and _ typed by the user taken literally.
QString LikePart(ReportQuery& q, const QString& column, const QString& text);
// "column between ? and ?" over the period (both days included).
QString Period(ReportQuery& q, const QString& column, const ReportParams& p);
// Appends a value and returns "?". Values are bound in the order these
// helpers run, so each call must come after the text before it is built:
// never two of them in one expression or one argument list.
QString Bind(ReportQuery& q, const QVariant& value);

} // namespace cs::reports
