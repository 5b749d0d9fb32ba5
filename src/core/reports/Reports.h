#pragma once
// Running named reports. Every report of the stock and movement areas is
// registered here once; screens, the command line and the tests find it by
// name and get its rows with the total rows in place.
#include "core/db/DataSet.h"
#include "core/reports/ReportDef.h"

#include <QMap>

class Tdm;

namespace cs {

// Every report, in the order `cangshu-cli report --list` names them.
const QVector<ReportDef>& AllReports();
// The report of that name; raises "错误:没有名为…的报表" when there is none.
const ReportDef& FindReport(const QString& name);

// Checks the filters the report takes (a period needs both dates and a start
// not after its end; a tree code is digits in groups of 5), runs its query
// and adds its total rows. Raises "错误:…" naming the field at fault.
DataSet RunReport(Tdm& dm, const ReportDef& report, const ReportParams& params);
DataSet RunReport(Tdm& dm, const QString& name, const ReportParams& params);
// The same for a long list without total rows (a stock card of years): the
// first page of rows at once, the rest as a view scrolls (DataSet::openPaged).
// A report with total rows is read whole.
void OpenReport(Tdm& dm, const ReportDef& report, const ReportParams& params, DataSet& out);

// The parameters a report opens with: the first day of the server's month
// to the server's date, the current year and month.
ReportParams DefaultReportParams(Tdm& dm);

} // namespace cs
