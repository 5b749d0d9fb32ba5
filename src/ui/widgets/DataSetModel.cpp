/*
 * Adapts a DataSet to a Qt table. setColumns and setDataSet rebuild fieldIndex_, which maps each
 * grid column to a field position (-1 when the DataSet lacks that field), and every read and write
 * goes through that map. A paged DataSet grows through fetchMore and fetchAll: readAhead reports
 * how many rows are ready, and exactly that many are announced as inserted. After each reset,
 * drainInIdleTime keeps reading the open statement in timer turns. Edits are converted by
 * typedValue to the kind the column already holds, written with setValue, then reported through
 * dataChanged and cellEdited.
 */
#include "ui/widgets/DataSetModel.h"

#include <QDate>
#include <QTimer>
#include <limits>

namespace cs {

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(DataSet* data)
{
    // The reset brackets the pointer swap and the map rebuild, so views never ask for cells while
    // data_ and fieldIndex_ disagree.
    beginResetModel();
    data_ = data;
    fieldIndex_.clear();
    // There is one entry per column, in column order, so fieldOf(c) indexes fieldIndex_ directly;
    // with no DataSet every entry is -1.
    for (int c = 0; c < columns_.size(); ++c)
        fieldIndex_ << (data_ ? data_->fieldIndex(columns_[c].field) : -1);
    endResetModel();
    // This runs after endResetModel, so the drain works on the new DataSet.
    drainInIdleTime();
}

void DataSetModel::drainInIdleTime()
{
    // A few thousand rows per turn of the event loop keep the screen responsive.
    constexpr int kRowsPerTurn = 4000;
    // Nothing is scheduled while a turn is pending, without a DataSet, or when drainStatement(0)
    // returns false; the draining_ flag keeps repeated resets from stacking timers.
    if (draining_ || !data_ || !data_->drainStatement(0))
        return;
    draining_ = true;
    // The zero-delay single shot runs once the event loop is free; because it has this model as
    // its context object, it is dropped if the model is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // The flag is cleared before the recursive call so that call can schedule the next turn;
        // the chain ends when data_ is gone or drainStatement returns false.
        draining_ = false;
        if (data_ && data_->drainStatement(kRowsPerTurn))
            drainInIdleTime();
    });
}

void DataSetModel::setColumns(const QVector<GridColumn>& columns)
{
    columns_ = columns;
    // This rebuilds the field map for the new columns against the same DataSet, with a full model
    // reset.
    setDataSet(data_);
}

void DataSetModel::reload() { setDataSet(data_); }

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so child indexes have no rows; a missing or closed DataSet shows zero
    // rows.
    if (parent.isValid() || !data_ || !data_->isOpen())
        return 0;
    return data_->recordCount();
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && data_ && data_->isOpen() && data_->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // readAhead gives the size of the next page before the rows are added, so beginInsertRows can
    // name the exact range; with 100 records and 50 ready, rows 100..149 are announced.
    const int ready = data_->readAhead(DataSet::kPageRows);
    if (ready <= 0)
        return;
    const int first = data_->recordCount();
    beginInsertRows({}, first, first + ready - 1);
    data_->fetchMore(ready);
    endInsertRows();
}

void DataSetModel::fetchAll()
{
    if (!canFetchMore({}))
        return;
    // It asks for everything left in one read, so views see a single insertion instead of one per
    // page.
    const int ready = data_->readAhead(std::numeric_limits<int>::max() - 1);
    const int first = data_->recordCount();
    beginInsertRows({}, first, first + ready - 1);
    data_->fetchMore(ready);
    endInsertRows();
}

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

// Out-of-range columns, negative ones included, map to -1 just like a missing field.
int DataSetModel::fieldOf(int column) const { return column >= 0 && column < fieldIndex_.size() ? fieldIndex_[column] : -1; }

QVariant DataSetModel::rawValue(int row, int column) const
{
    const int f = fieldOf(column);
    // rowCount() also returns 0 for a closed DataSet, so a closed set yields null here instead of
    // being read.
    if (f < 0 || row < 0 || row >= rowCount())
        return {};
    return data_->value(row, f);
}

bool DataSetModel::isNumericColumn(int column) const
{
    if (column < 0 || column >= columns_.size())
        return false;
    // A display mask makes a column numeric without looking at values; otherwise the first
    // non-null value decides, and an empty or all-null column is not numeric.
    if (!columns_[column].format.isEmpty())
        return true;
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant v = rawValue(r, column);
        if (!v.isNull())
            return IsNumberValue(v);
    }
    return false;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const GridColumn& column = columns_[index.column()];
    const QVariant v = rawValue(index.row(), index.column());
    // Check columns serve only the check state and centering; their display text stays empty.
    if (column.check) {
        // The box alone tells the value; a "0" or "1" beside it would only repeat it.
        if (role == Qt::CheckStateRole)
            return v.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        // The stored value is trimmed before the lookup, so "K " finds the text for "K"; codes
        // without an entry fall back to the formatted value.
        if (!column.valueTexts.isEmpty())
            return column.valueTexts.value(v.toString().trimmed(), CellText(v, column.format));
        return CellText(v, column.format);
    case Qt::EditRole:
        // Edited as text, at full precision: the mask only rounds what is shown.
        return CellText(v, QString());
    case Qt::TextAlignmentRole:
        // Number values and masked columns align right, everything else left.
        if (IsNumberValue(v) || !column.format.isEmpty())
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant DataSetModel::typedValue(int column, const QVariant& old, const QVariant& input, bool* ok) const
{
    *ok = true;
    // A blank input clears the cell: a null value comes back with ok still true.
    const QString text = input.toString().trimmed();
    if (text.isEmpty())
        return {};
    // The kind comes from the cell, else from the column's first value, else from the mask.
    QVariant sample = old;
    // The rows are scanned from row 0 for the first non-null value only when the edited cell
    // itself is null.
    for (int r = 0; sample.isNull() && r < rowCount(); ++r)
        sample = rawValue(r, column);
    // A null cell in an all-null column becomes Number when there is a mask, else Text; a text
    // sample under a mask is also taken as Number.
    CellKind kind = sample.isNull() ? (columns_[column].format.isEmpty() ? CellKind::Text : CellKind::Number) : CellKindOf(sample);
    if (kind == CellKind::Text && !columns_[column].format.isEmpty())
        kind = CellKind::Number;

    switch (kind) {
    case CellKind::Integer:
    case CellKind::Number: {
        QString t = text;
        // Separators are stripped, so "1,234.5" parses as 1234.5.
        t.remove(QLatin1Char(','));
        const double d = t.toDouble(ok);
        if (!*ok)
            return {};
        // Integer cells keep an integer when the text has no fraction; "12.5" fails toLongLong and
        // falls back to the double 12.5, with ok set back to true.
        if (kind == CellKind::Integer) {
            const qlonglong n = t.toLongLong(ok);
            if (*ok)
                return n;
            *ok = true;
        }
        return d;
    }
    case CellKind::Date:
    case CellKind::DateText: {
        // A QDate input is taken as it is. Text is tried as year-month-day with optional leading
        // zeros, then as ISO on its first ten characters, so a date-time text still yields its
        // date.
        QDate d = input.typeId() == QMetaType::QDate ? input.toDate() : QDate::fromString(text, QStringLiteral("yyyy-M-d"));
        if (!d.isValid())
            d = QDate::fromString(text.left(10), Qt::ISODate);
        *ok = d.isValid();
        if (!*ok)
            return {};
        // Date cells store a QDate; DateText cells store the ISO text.
        return kind == CellKind::Date ? QVariant(d) : QVariant(d.toString(Qt::ISODate));
    }
    case CellKind::Text: break;
    }
    return input.toString();
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    const bool check = columns_[index.column()].check;
    // Check columns accept only CheckStateRole on a checkable cell, and other columns only
    // EditRole on an editable cell; flags() already rules out read-only columns and missing
    // fields.
    if (check ? !(role == Qt::CheckStateRole && (flags(index) & Qt::ItemIsUserCheckable))
              : !(role == Qt::EditRole && (flags(index) & Qt::ItemIsEditable)))
        return false;
    const QVariant old = rawValue(index.row(), index.column());
    QVariant v;
    if (check) {
        // The value is stored as 1 or 0; an unchanged non-null value returns true without writing
        // or signalling.
        v = value.toInt() == Qt::Checked ? 1 : 0;
        if (!old.isNull() && old.toInt() == v.toInt())
            return true;
    } else {
        bool ok = false;
        v = typedValue(index.column(), old, value, &ok);
        if (!ok)
            return false;
        // The null test keeps a null cell and a non-null value from counting as unchanged.
        if (v == old && v.isNull() == old.isNull())
            return true;
    }
    data_->setValue(index.row(), fieldOf(index.column()), v);
    // All three roles are announced because one write can change the shown text, the edit text and
    // the check box.
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole});
    Q_EMIT cellEdited(index.row(), index.column());
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& column = columns_[index.column()];
    // A cell is editable only if its column is not read-only and its field exists; check columns
    // become checkable instead of editable.
    if (!column.readOnly && fieldOf(index.column()) >= 0)
        f |= column.check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].title;
    // Row headers count from 1.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

} // namespace cs
