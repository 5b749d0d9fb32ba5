#pragma once
// What every group of the company check shares: the list problems are
// collected in, quantities and amounts compared as whole 1/10000 units (the
// stored scale, exact on both backends), and reading a query's rows.
#include "core/check/CompanyCheck.h"
#include "core/inventory/StockAndCost.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariantList>
#include <functional>

class Tdm;

namespace cs::check {

// Collects problems, at most kShown per category: a company broken
// everywhere still gives a readable answer, and the last entry says how
// many more there are.
class ProblemList {
public:
    static constexpr int kShown = 500;
    void add(const QString& category, const QString& text, const QStringList& rows);
    // Appends the "and N more" lines; the list is final after this.
    QList<CheckProblem> take();

private:
    QList<CheckProblem> problems_;
    QHash<QString, int> counts_;
};

// SQL: `expr` (a column of 4 decimals) as whole 1/10000 units, one text for
// both backends (SQLite keeps such columns as doubles, PostgreSQL as numeric).
QString UnitsSql(const QString& expr);

// A number of 1/10000 units as the screens show a quantity or amount.
QString UnitsText(Units units);
// A stored value read as units (whole numbers, also beyond 64 bits as text).
Units UnitsOf(const QVariant& value);

// Runs `sql` forward-only and hands each row to `row`.
void ForEachRow(Tdm& dm, const QString& sql, const QVariantList& params, const std::function<void(const QSqlQuery&)>& row);

// The name of a document kind (djlx of documents, orders and ledger rows).
QString KindName(int djlx);

// "table key=value", the way a problem names a stored row.
QString RowName(const QString& table, const QString& key, const QVariant& value);

} // namespace cs::check
