#pragma once
// What a print template is filled with: named variables (the document's
// heading, totals, the amount in capital figures) and named tables of rows
// (the document's lines). The core fills it; the print library and the
// screens render it, so the same data reaches the preview, the printer and
// the PDF written by the command-line tool.
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

namespace cs {

// One named table: the rows a template's detail band walks, each row a map of
// field name to value.
using PrintRows = QVector<QVariantMap>;

struct PrintData {
    QVariantMap variables;
    QMap<QString, PrintRows> tables;
};

} // namespace cs
