/*
 * Keeps every report in one list and runs them. Parameters are checked against the filters a
 * report takes. Then its optional `before` step runs, and its `build` function turns the backend
 * and parameters into SQL text and bound values, whose rows are loaded into a DataSet. Reports
 * with a group field get a total row inserted in memory after each group, so they are always read
 * whole. Other reports can be opened paged. DefaultReportParams fills the starting values from the
 * server date.
 */
#include "core/reports/Reports.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/frame/ExactSum.h"
#include "core/frame/TWEXTOOL.h"
#include "core/reports/ReportCatalog.h"
#include "core/reports/ReportChoices.h"

#include <QRegularExpression>

namespace cs {

// The list is built on the first call through a function-local static and then reused, so
// references returned by FindReport stay valid for the whole program.
const QVector<ReportDef>& AllReports()
{
    static const QVector<ReportDef> all = [] {
        QVector<ReportDef> list = reports::StockReports();
        list += reports::MovementReports();
        list += reports::PurchaseOrderReports();
        list += reports::SalesOrderReports();
        return list;
    }();
    return all;
}

// Linear search by exact name. The first match wins if two reports share a name.
const ReportDef& FindReport(const QString& name)
{
    for (const ReportDef& r : AllReports())
        if (r.name == name)
            return r;
    throw Error(QStringLiteral("错误:没有名为“%1”的报表").arg(name));
}

namespace {

// Only the filters the report declares are checked. Fields for filters it does not take are
// ignored, whatever they hold.
void checkParams(const ReportDef& report, const ReportParams& p)
{
    CheckFilterTexts(report, p);
    if (report.takes(ReportFilter::Period)) {
        if (!p.from.isValid())
            throw Error(QStringLiteral("错误:开始日期不是有效日期"));
        if (!p.to.isValid())
            throw Error(QStringLiteral("错误:结束日期不是有效日期"));
        if (p.from > p.to)
            throw Error(QStringLiteral("错误:开始日期不能晚于结束日期"));
    }
    if (report.takes(ReportFilter::Tree)) {
        // One to five groups of five digits, so valid codes are 5, 10, 15, 20 or 25 characters
        // long. "00000" passes.
        static const QRegularExpression code(QStringLiteral("^(\\d{5}){1,5}$"));
        if (!code.match(p.parentCode).hasMatch())
            throw Error(QStringLiteral("错误:分类编码“%1”不是 5 位一级的数字编码").arg(p.parentCode));
    }
    if (report.takes(ReportFilter::YearMonth)) {
        if (p.year < 1000 || p.year > 3000)
            throw Error(QStringLiteral("错误:年份应在 1000 到 3000 之间"));
        if (p.month < 1 || p.month > 12)
            throw Error(QStringLiteral("错误:月份应在 1 到 12 之间"));
    }
    if (report.takes(ReportFilter::Item) && p.itemId <= 0)
        throw Error(QStringLiteral("错误:请选择物品"));
    if (report.takes(ReportFilter::Party) && p.partyId <= 0)
        throw Error(QStringLiteral("错误:请选择单位"));
    // 0 means all order kinds. Otherwise only the sales or purchase codes are accepted.
    if (report.takes(ReportFilter::OrderKind) && p.orderKind != 0 && p.orderKind != code(OrderKind::Sales)
        && p.orderKind != code(OrderKind::Purchase))
        throw Error(QStringLiteral("错误:单据类型应为全部、销售订单或采购订单"));
    if (report.takes(ReportFilter::DueDate) && !p.dueDate.isValid())
        throw Error(QStringLiteral("错误:到期日期不是有效日期"));
    // An empty choice means no narrowing. A non-empty one must be one of the report's listed
    // column names, because builders put it into the SQL text as a column.
    if (report.takes(ReportFilter::FieldChoice) && !p.choiceField.isEmpty()) {
        bool known = false;
        for (const auto& choice : report.fieldChoices)
            known = known || choice.second == p.choiceField;
        if (!known)
            throw Error(QStringLiteral("错误:过滤条件“%1”不是可选的字段").arg(p.choiceField));
    }
}

// Appends after each group of rows (the query orders by the group field) a
// row reading "合计" with the group's sums.
void addGroupTotals(const GroupTotals& t, DataSet& rows)
{
    // Both the group field and the marker field are required. Missing sum fields are allowed and
    // skipped later.
    const int group = rows.fieldIndex(t.groupField);
    const int marker = rows.fieldIndex(t.markerField);
    if (group < 0 || marker < 0)
        throw Error(QStringLiteral("错误:报表没有分组字段 %1").arg(t.groupField));
    QVector<int> sums;
    for (const QString& f : t.sumFields)
        sums << rows.fieldIndex(f);

    QVector<QVector<QVariant>> out;
    out.reserve(rows.recordCount() * 2);
    const int width = int(rows.fields().size());
    int start = 0;
    const int n = rows.recordCount();
    // The loop runs to n inclusive so the last group also gets its total. Example with groups A,
    // A, B: rows 0 and 1 are copied, at r = 2 the total for A is added and row 2 is copied, at r =
    // 3 the total for B is added. With no rows, r == start at once and no total is made.
    for (int r = 0; r <= n; ++r) {
        if (r < n && (r == start || rows.value(r, group) == rows.value(start, group))) {
            out << rows.row(r);
            continue;
        }
        if (r == start)
            break;
        QVector<QVariant> total(width);
        total[group] = rows.value(start, group);
        total[marker] = TotalMarker(t);
        for (const QString& f : t.copyFields)
            if (const int i = rows.fieldIndex(f); i >= 0)
                total[i] = rows.value(start, i);
        // Each key is the target field and each value the source field, both read from the group's
        // first row.
        for (auto it = t.captionsFrom.cbegin(); it != t.captionsFrom.cend(); ++it)
            if (const int to = rows.fieldIndex(it.key()), from = rows.fieldIndex(it.value()); to >= 0 && from >= 0)
                total[to] = rows.value(start, from);
        for (auto it = t.fixedValues.cbegin(); it != t.fixedValues.cend(); ++it)
            if (const int i = rows.fieldIndex(it.key()); i >= 0)
                total[i] = it.value();
        // Each sum is exact over rows start to r-1 of this group, using the raw query values.
        for (int f : sums) {
            if (f < 0)
                continue;
            ExactSum s;
            for (int k = start; k < r; ++k)
                s.add(rows.value(k, f));
            total[f] = s.value();
        }
        out << total;
        start = r;
        if (r < n)
            out << rows.row(r);
    }
    // The DataSet is rebuilt with the same field list and the merged rows, so the caller's object
    // now holds the total rows too.
    const QStringList fields = rows.fields();
    rows = DataSet();
    rows.setFields(fields);
    for (const auto& row : out)
        rows.appendRow(row);
}

} // namespace

DataSet RunReport(Tdm& dm, const ReportDef& report, const ReportParams& params)
{
    checkParams(report, params);
    // `before` runs ahead of the query so that data it refreshes is already in the tables the
    // query reads.
    if (report.before)
        report.before(dm);
    const ReportQuery q = report.build(dm.config().backend, params);
    QSqlQuery query(dm.adoc);
    // A forward-only query is enough because the rows are read once into the DataSet.
    query.setForwardOnly(true);
    Exec(query, q.sql, q.values);
    DataSet rows;
    rows.load(query);
    if (!report.totals.groupField.isEmpty())
        addGroupTotals(report.totals, rows);
    if (rows.recordCount() > 0)
        rows.setCurrent(0);
    return rows;
}

void OpenReport(Tdm& dm, const ReportDef& report, const ReportParams& params, DataSet& out)
{
    // A grouped report needs all of its rows to compute totals, so it goes through RunReport
    // rather than paging.
    if (!report.totals.groupField.isEmpty()) {
        out = RunReport(dm, report, params);
        return;
    }
    checkParams(report, params);
    if (report.before)
        report.before(dm);
    const ReportQuery q = report.build(dm.config().backend, params);
    out.openPaged(dm.adoc, q.sql, q.values);
    if (out.recordCount() > 0)
        out.setCurrent(0);
}

DataSet RunReport(Tdm& dm, const QString& name, const ReportParams& params) { return RunReport(dm, FindReport(name), params); }

ReportParams DefaultReportParams(Tdm& dm)
{
    ReportParams p;
    // The server's date is used, not the local clock, so every client starts from the same day.
    p.to = TWEXTOOL(dm).ServerDate();
    p.from = QDate(p.to.year(), p.to.month(), 1);
    p.year = p.to.year();
    p.month = p.to.month();
    p.dueDate = p.to;
    return p;
}

} // namespace cs
