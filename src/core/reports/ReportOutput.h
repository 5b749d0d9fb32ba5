#pragma once
// A report's rows as texts and files: the display mask of each column type,
// the visible columns as a table of texts (printing), CSV and XLSX files.
#include "core/db/DataSet.h"
#include "core/io/PrintData.h"
#include "core/reports/ReportDef.h"

#include <QStringList>

namespace cs {

// The display mask of a column type ("" for texts and dates).
QString ColumnFormat(ColumnType type);
// Right-aligned in grids and prints.
bool IsNumberColumn(ColumnType type);

// The visible columns and, per row, their display texts.
QVector<ReportColumn> VisibleColumns(const ReportDef& report);
QVector<QStringList> ReportTexts(const ReportDef& report, const DataSet& rows);

// UTF-8 with a byte-order mark (spreadsheets then read the Chinese right),
// comma-separated, titles first; raises "错误:无法写入文件 …".
void WriteReportCsv(const QString& path, const ReportDef& report, const DataSet& rows);
void WriteReportXlsx(const QString& path, const ReportDef& report, const DataSet& rows);

// What a report's print template reads: the variables "报表名称", "开始日期",
// "结束日期" (yyyy-MM-dd), "年份", "月份" (as yyyymm) and the table "明细"
// with every field of every row by name, total rows included.
QVariantMap ReportPrintVariables(const ReportDef& report, const ReportParams& params);
PrintData ReportPrintData(const ReportDef& report, const DataSet& rows, const ReportParams& params);

} // namespace cs
