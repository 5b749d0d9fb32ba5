/*
 * Builds a cross table in one pass over the rows. Two KeyLists map each row's line key and column
 * key to indices. The value is added into an ExactSum at that cell, and the grid grows as new keys
 * appear. The output then has a blank-named first field for the line keys and one field per column
 * key, with missing cells written as 0.
 */
#include "core/reports/Distribution.h"

#include "core/frame/ExactSum.h"

#include <QHash>
#include <vector>

namespace cs {
namespace {

// Keys in order of first appearance, found by their case-folded text.
class KeyList {
public:
    int indexOf(const QString& key)
    {
        // Case folding makes keys that differ only in case share an index: rows keyed "ab x" then
        // "AB X" both land in index 0, named "ab x".
        const QString folded = key.toCaseFolded();
        const auto it = index_.constFind(folded);
        if (it != index_.constEnd())
            return *it;
        index_.insert(folded, int(keys_.size()));
        keys_ << key;
        return int(keys_.size()) - 1;
    }
    const QStringList& keys() const { return keys_; }

private:
    QStringList keys_;
    QHash<QString, int> index_;
};

QString keyOf(const DataSet& rows, int r, int codeField, int nameField)
{
    // An unknown field has index -1 and adds an empty part, so with no code field a key reads "
    // name", and with neither field it reads " ".
    const QString code = codeField < 0 ? QString() : rows.value(r, codeField).toString();
    const QString name = nameField < 0 ? QString() : rows.value(r, nameField).toString();
    return code + QLatin1Char(' ') + name;
}

} // namespace

DataSet BuildDistribution(const DataSet& rows, const QString& columnCodeField, const QString& valueField, const QString& rowNameField,
                          const QString& rowCodeField, const QString& columnNameField)
{
    const int cc = rows.fieldIndex(columnCodeField), cn = rows.fieldIndex(columnNameField);
    const int rc = rows.fieldIndex(rowCodeField), rn = rows.fieldIndex(rowNameField);
    const int v = rows.fieldIndex(valueField);

    KeyList lines, columns;
    std::vector<std::vector<ExactSum>> totals; // [line][column], grown as keys appear
    for (int r = 0; r < rows.recordCount(); ++r) {
        const int line = lines.indexOf(keyOf(rows, r, rc, rn));
        const int column = columns.indexOf(keyOf(rows, r, cc, cn));
        if (line >= int(totals.size()))
            totals.resize(line + 1);
        // Each line grows only as far as the columns it has met, so an early line can be shorter
        // than the final column count; the layout below fills such gaps with 0.0.
        if (column >= int(totals[line].size()))
            totals[line].resize(column + 1);
        // With no value field every cell keeps an empty ExactSum, yet its line and column still
        // appear.
        if (v >= 0)
            totals[line][column].add(rows.value(r, v));
    }

    DataSet out;
    out.setFields(QStringList{QString()} + columns.keys());
    for (int line = 0; line < int(totals.size()); ++line) {
        QVector<QVariant> values{lines.keys()[line]};
        for (int column = 0; column < columns.keys().size(); ++column)
            values << (column < int(totals[line].size()) ? totals[line][column].value() : 0.0);
        out.appendRow(values);
    }
    return out;
}

} // namespace cs
