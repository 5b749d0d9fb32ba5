/*
 * Turns a report's rows into output: the texts of the visible cells, a CSV file, an XLSX file, and
 * the data for a print template. ColumnFormat maps each column type to the number pattern that
 * both ReportTexts and the XLSX writer receive. The CSV file holds only visible columns, while the
 * XLSX file gets every column together with its visible flag. ReportPrintData builds the template
 * variables from the filters, one table "明细" holding every row, and the footer sums, and then lets
 * the report's shapePrint reshape them.
 */
#include "core/reports/ReportOutput.h"

#include "core/base/Errors.h"
#include "core/frame/ExactSum.h"
#include "core/base/CellText.h"
#include "core/io/XlsxExport.h"

#include <QFile>

namespace cs {

QString ColumnFormat(ColumnType type)
{
    switch (type) {
    // In spreadsheet pattern terms quantities show up to four decimals, amounts always two, and
    // prices two to four.
    case ColumnType::Quantity: return QStringLiteral("0.####");
    case ColumnType::Amount: return QStringLiteral("0.00");
    case ColumnType::Price: return QStringLiteral("0.00##");
    case ColumnType::Integer: return QStringLiteral("0");
    // Text and Date columns get no pattern.
    default: return {};
    }
}

bool IsNumberColumn(ColumnType type)
{
    return type == ColumnType::Quantity || type == ColumnType::Amount || type == ColumnType::Price || type == ColumnType::Integer;
}

QVector<ReportColumn> VisibleColumns(const ReportDef& report)
{
    QVector<ReportColumn> out;
    for (const ReportColumn& c : report.columns)
        if (c.visible)
            out << c;
    return out;
}

QVector<QStringList> ReportTexts(const ReportDef& report, const DataSet& rows)
{
    const QVector<ReportColumn> columns = VisibleColumns(report);
    QVector<int> index;
    // A column whose field the query did not return gets index -1 and an empty cell, so the cells
    // after it stay under their own titles.
    for (const ReportColumn& c : columns)
        index << rows.fieldIndex(c.field);
    QVector<QStringList> out;
    out.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList texts;
        for (int i = 0; i < columns.size(); ++i)
            texts << (index[i] < 0 ? QString() : CellText(rows.value(r, index[i]), ColumnFormat(columns[i].type)));
        out << texts;
    }
    return out;
}

namespace {

QString csvField(const QString& text)
{
    // Quoting happens only when a comma, a double quote or a newline is present; inner quotes are
    // doubled, so a"b becomes "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString csvLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted << csvField(f);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

} // namespace

void WriteReportCsv(const QString& path, const ReportDef& report, const DataSet& rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("错误:无法写入文件 %1：%2").arg(path, file.errorString()));
    QStringList titles;
    for (const ReportColumn& c : VisibleColumns(report))
        titles << c.title;
    // A UTF-8 byte order mark leads the file so spreadsheet programs read the Chinese titles as
    // UTF-8. The whole file is built in memory and written in one call.
    QByteArray data("\xEF\xBB\xBF");
    data += csvLine(titles).toUtf8();
    for (const QStringList& row : ReportTexts(report, rows))
        data += csvLine(row).toUtf8();
    // A short write or a failed flush raises the same error as a failed open.
    if (file.write(data) != data.size() || !file.flush())
        throw Error(QStringLiteral("错误:无法写入文件 %1：%2").arg(path, file.errorString()));
}

void WriteReportXlsx(const QString& path, const ReportDef& report, const DataSet& rows)
{
    QVector<ExportColumn> columns;
    // Hidden columns are included here, carrying their visible flag.
    for (const ReportColumn& c : report.columns)
        columns << ExportColumn{c.field, c.title, c.width, c.visible, ColumnFormat(c.type)};
    WriteXlsx(path, columns, rows);
}

QVariantMap ReportPrintVariables(const ReportDef& report, const ReportParams& p)
{
    QVariantMap v;
    v.insert(QStringLiteral("报表名称"), report.title);
    if (report.takes(ReportFilter::Period)) {
        v.insert(QStringLiteral("开始日期"), p.from.toString(Qt::ISODate));
        v.insert(QStringLiteral("结束日期"), p.to.toString(Qt::ISODate));
    }
    if (report.takes(ReportFilter::YearMonth)) {
        v.insert(QStringLiteral("年份"), QString::number(p.year));
        // The month is the year followed by two digits: month 3 gives the year then "03".
        v.insert(QStringLiteral("月份"), QStringLiteral("%1%2").arg(p.year).arg(p.month, 2, 10, QLatin1Char('0')));
    }
    if (report.takes(ReportFilter::DueDate))
        v.insert(QStringLiteral("到期日期"), p.dueDate.toString(Qt::ISODate));
    return v;
}

PrintData ReportPrintData(const ReportDef& report, const DataSet& rows, const ReportParams& params)
{
    PrintData data;
    data.variables = ReportPrintVariables(report, params);
    PrintRows table;
    table.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVariantMap row;
        for (int f = 0; f < rows.fields().size(); ++f)
            row.insert(rows.fields()[f].toLower(), rows.value(r, f));
        table << row;
    }
    data.tables.insert(QStringLiteral("明细"), table);
    // The footer sums as "合计" + the column's title, total rows left out as the grid leaves them out.
    const int marker = report.totals.markerField.isEmpty() ? -1 : rows.fieldIndex(report.totals.markerField);
    for (const ReportColumn& c : report.columns) {
        const int f = rows.fieldIndex(c.field);
        if (!c.footerSum || f < 0)
            continue;
        ExactSum sum;
        for (int r = 0; r < rows.recordCount(); ++r)
            if (marker < 0 || rows.value(r, marker).toString() != TotalMarker(report.totals))
                sum.add(rows.value(r, f));
        data.variables.insert(QStringLiteral("合计") + c.title, sum.value());
    }
    // shapePrint runs last, so it sees the footer sums and may replace or add tables and
    // variables.
    if (report.shapePrint)
        report.shapePrint(rows, data.variables, data.tables);
    return data;
}

} // namespace cs
