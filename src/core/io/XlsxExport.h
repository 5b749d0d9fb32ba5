#pragma once
// Writes a DataSet as an .xlsx workbook: grids export what the user sees, the
// command-line tool exports reports. One sheet, a title row, then every row.
#include "core/db/DataSet.h"

#include <QString>
#include <QVector>

namespace cs {

struct ExportColumn {
    QString field; // DataSet field; a field the DataSet lacks gives an empty column
    QString title;
    int width = 80; // screen pixels
    bool visible = true;
    QString format; // display mask such as "0.00" or "#,##0.00"; empty for none
};

// Columns are written in the given order, hidden ones as hidden columns.
// Numbers stay numbers (formatted by the column's mask), dates become dates,
// everything else text; all cells in "宋体" 9. Raises "错误:..." when the
// file cannot be written.
void WriteXlsx(const QString& path, const QVector<ExportColumn>& columns, const DataSet& data);

} // namespace cs
