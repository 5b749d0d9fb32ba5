/*
 * Presents a DataSet as a Qt table model whose columns are GridColumn entries matched to fields by
 * name. Each value is formatted for display by its kind (integer, number, date, ISO date text or
 * text) and by the column's number mask. setDataSet looks up each column's field index once;
 * setColumns and reload redo this under a model reset, so reload is needed after the DataSet's
 * fields change. Edits go through setData, which turns the typed text back into a value of the
 * cell's kind, writes it to the DataSet and emits dataChanged, then cellEdited.
 */
#include "frame/DataSetModel.h"

#include "frame/NumberText.h"

#include <QDateTime>
#include <QRegularExpression>

namespace cs {
namespace {

// SQLite hands dates back as ISO text: "2024-01-05", optionally with a time.
bool isoDateTime(const QString& text, QDateTime* out)
{
    // A date, then optionally a time after a space or 'T'; seconds and a fraction are optional, so
    // a value with only hours and minutes still matches, with those in captured(2).
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})(?:[ T](\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?))?$)"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return false;
    // Text of the right shape can still hold an impossible date or time (month 13, hour 25); those
    // fail here and the value stays plain text.
    const QDate d = QDate::fromString(m.captured(1), Qt::ISODate);
    const QTime t = m.captured(2).isEmpty() ? QTime(0, 0) : QTime::fromString(m.captured(2), Qt::ISODateWithMs);
    if (!d.isValid() || !t.isValid())
        return false;
    *out = QDateTime(d, t);
    return true;
}

QString dateTimeText(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    // A value at exactly midnight shows as a bare date, so date-only values stored as date-times
    // carry no time of day.
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Digits after the point in a mask: '0' always shown, '#' only when not zero.
struct Mask {
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

Mask parseMask(const QString& format)
{
    Mask m;
    const int dot = format.indexOf(QLatin1Char('.'));
    // Grouping is on when a comma appears before the point, or anywhere in the mask when it has no
    // point.
    m.grouping = format.left(dot < 0 ? format.size() : dot).contains(QLatin1Char(','));
    if (dot >= 0) {
        for (int i = dot + 1; i < format.size(); ++i) {
            // minDecimals only grows while every digit so far has been '0', so zeros after a '#'
            // are optional too. For example, "0.00##" gives min 2 and max 4, and "0.#0" gives min
            // 0 and max 2. Any other character ends the decimals.
            if (format[i] == QLatin1Char('0') && m.maxDecimals == m.minDecimals)
                ++m.minDecimals;
            else if (format[i] != QLatin1Char('0') && format[i] != QLatin1Char('#'))
                break;
            ++m.maxDecimals;
        }
    }
    return m;
}

QString maskedNumber(double value, const QString& format)
{
    const Mask m = parseMask(format);
    // The value starts written with maxDecimals digits after the point; optional zeros are then
    // trimmed back.
    QString s = FormatFixed(value, m.maxDecimals);
    if (m.maxDecimals > m.minDecimals) {
        int end = int(s.size());
        // Trailing zeros are stripped only past the mandatory digits. For example, with "0.##":
        // "1.50" becomes "1.5" and "2.00" becomes "2." and then "2" once the bare point is
        // dropped.
        const int minEnd = int(s.indexOf(QLatin1Char('.'))) + 1 + m.minDecimals;
        while (end > minEnd && s[end - 1] == QLatin1Char('0'))
            --end;
        if (end > 0 && s[end - 1] == QLatin1Char('.'))
            --end;
        s.truncate(end);
    }
    if (m.grouping) {
        const int sign = s.startsWith(QLatin1Char('-')) ? 1 : 0;
        int intEnd = int(s.indexOf(QLatin1Char('.')));
        if (intEnd < 0)
            intEnd = int(s.size());
        // Commas go in every three digits leftward from the point. Stopping at i > sign keeps a
        // comma out of the first position and away from a minus sign. For example, "-1234567.5"
        // has sign 1 and intEnd 8, inserts at 5 and at 2, and gives "-1,234,567.5".
        for (int i = intEnd - 3; i > sign; i -= 3)
            s.insert(i, QLatin1Char(','));
    }
    return s;
}

// Stored amounts have 4 decimals; computed ones are shown to 4 as well,
// without trailing zeros, so binary noise such as 0.30000000000000004 stays hidden.
QString plainNumber(const QVariant& v)
{
    // Only floating values are trimmed this way; integers and everything else keep their own
    // toString text.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return maskedNumber(v.toDouble(), QStringLiteral("0.####"));
    return v.toString();
}

enum class Kind { Text, Number, Integer, Date, DateText };

// Text that parses as an ISO date or date-time becomes DateText, so it is shown and edited as a
// date but written back as text.
Kind kindOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return Kind::Integer;
    case QMetaType::Double: case QMetaType::Float:
        return Kind::Number;
    case QMetaType::QDate: case QMetaType::QDateTime:
        return Kind::Date;
    default: {
        QDateTime dt;
        return isoDateTime(v.toString(), &dt) ? Kind::DateText : Kind::Text;
    }
    }
}

} // namespace

bool IsNumberValue(const QVariant& v)
{
    const Kind k = kindOf(v);
    return k == Kind::Number || k == Kind::Integer;
}

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

// A column whose field the DataSet lacks, or every column when data is null, maps to -1; it shows
// empty and is not editable.
void DataSetModel::setDataSet(DataSet* data)
{
    beginResetModel();
    data_ = data;
    fieldIndex_.clear();
    for (int c = 0; c < columns_.size(); ++c)
        fieldIndex_ << (data_ ? data_->fieldIndex(columns_[c].field) : -1);
    endResetModel();
}

void DataSetModel::setColumns(const QVector<GridColumn>& columns)
{
    columns_ = columns;
    setDataSet(data_);
}

void DataSetModel::reload()
{
    setDataSet(data_);
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    // A closed DataSet shows no rows rather than reading its records.
    if (parent.isValid() || !data_ || !data_->isOpen())
        return 0;
    return data_->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

int DataSetModel::fieldOf(int column) const
{
    return column >= 0 && column < fieldIndex_.size() ? fieldIndex_[column] : -1;
}

QVariant DataSetModel::rawValue(int row, int column) const
{
    const int f = fieldOf(column);
    if (f < 0 || row < 0 || row >= rowCount())
        return {};
    return data_->value(row, f);
}

// A mask alone makes a column numeric. Otherwise the first non-null value down the column decides,
// so a column that is entirely null counts as text.
bool DataSetModel::isNumericColumn(int column) const
{
    if (column < 0 || column >= columns_.size())
        return false;
    if (!columns_[column].format.isEmpty())
        return true;
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant v = rawValue(r, column);
        if (!v.isNull())
            return IsNumberValue(v);
    }
    return false;
}

QString DataSetModel::displayText(const QVariant& value, const QString& format)
{
    // Invalid and null values both show as empty text.
    if (!value.isValid() || value.isNull())
        return {};
    switch (kindOf(value)) {
    case Kind::Number:
    case Kind::Integer:
        return format.isEmpty() ? plainNumber(value) : maskedNumber(value.toDouble(), format);
    case Kind::Date:
        return dateTimeText(value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime());
    case Kind::DateText: {
        QDateTime dt;
        isoDateTime(value.toString(), &dt);
        return dateTimeText(dt);
    }
    case Kind::Text:
        break;
    }
    const QString text = value.toString();
    if (!format.isEmpty()) {
        // Some drivers deliver decimals as text; a masked column still formats them.
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (ok)
            return maskedNumber(d, format);
    }
    return text;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QVariant v = rawValue(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(v, columns_[index.column()].format);
    // Integers come back through toString, and floats are shown to four decimals with trailing
    // zeros trimmed.
    case Qt::EditRole:
        // Edited as text, at full precision: the mask only rounds what is shown.
        if (IsNumberValue(v))
            return plainNumber(v);
        return displayText(v, QString());
    case Qt::TextAlignmentRole:
        // Masked columns align right even when a cell holds text or is null, so a numeric column
        // lines up.
        if (IsNumberValue(v) || !columns_[index.column()].format.isEmpty())
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DataSetModel::typedValue(int column, const QVariant& old, const QVariant& input, bool* ok) const
{
    *ok = true;
    // Empty or whitespace-only input succeeds as a null value, so clearing a cell stores null
    // rather than failing.
    const QString text = input.toString().trimmed();
    if (text.isEmpty())
        return {};
    // The kind comes from the cell, else from the column's first value, else from the mask.
    QVariant sample = old;
    for (int r = 0; sample.isNull() && r < rowCount(); ++r)
        sample = rawValue(r, column);
    // A text cell under a mask is parsed as a number, which matches displayText formatting decimal
    // text in masked columns.
    Kind kind = sample.isNull() ? (columns_[column].format.isEmpty() ? Kind::Text : Kind::Number) : kindOf(sample);
    if (kind == Kind::Text && !columns_[column].format.isEmpty())
        kind = Kind::Number;

    switch (kind) {
    case Kind::Integer:
    case Kind::Number: {
        QString t = text;
        // Grouping commas are removed so text copied from a masked display parses back.
        t.remove(QLatin1Char(','));
        const double d = t.toDouble(ok);
        if (!*ok)
            return {};
        if (kind == Kind::Integer) {
            const qlonglong n = t.toLongLong(ok);
            if (*ok)
                return n;
            *ok = true;
        }
        return d;
    }
    case Kind::Date:
    case Kind::DateText: {
        // Tries a form that allows single-digit month and day first, then the first ten characters
        // as ISO, which accepts text with a time after the date. DateText cells are written back
        // as ISO date text, dropping any time.
        QDate d = input.typeId() == QMetaType::QDate ? input.toDate() : QDate::fromString(text, QStringLiteral("yyyy-M-d"));
        if (!d.isValid())
            d = QDate::fromString(text.left(10), Qt::ISODate);
        *ok = d.isValid();
        if (!*ok)
            return {};
        return kind == Kind::Date ? QVariant(d) : QVariant(d.toString(Qt::ISODate));
    }
    case Kind::Text:
        break;
    }
    return input.toString();
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QVariant old = rawValue(index.row(), index.column());
    bool ok = false;
    const QVariant v = typedValue(index.column(), old, value, &ok);
    if (!ok)
        return false;
    // No write and no signals when nothing changed. The isNull comparison keeps a change between
    // null and a non-null value that compares equal from being skipped.
    if (v == old && v.isNull() == old.isNull())
        return true;
    // The DataSet is written before the signals, so handlers of dataChanged and cellEdited read
    // the new value.
    data_->setValue(index.row(), fieldOf(index.column()), v);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    Q_EMIT cellEdited(index.row(), index.column());
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only if its column is not read-only and its field exists in the DataSet.
    if (!columns_[index.column()].readOnly && fieldOf(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].title;
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

} // namespace cs
