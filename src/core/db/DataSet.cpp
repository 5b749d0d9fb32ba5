#include "db/DataSet.h"

#include "io/CellText.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <algorithm>
#include <numeric>

namespace cs {

void DataSet::load(QSqlQuery& q)
{
    fields_.clear();
    rows_.clear();
    visible_.clear();
    filtered_ = false;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        fields_ << rec.fieldName(i);
    while (q.next()) {
        QVector<QVariant> r(n);
        for (int i = 0; i < n; ++i)
            r[i] = q.value(i);
        rows_.push_back(std::move(r));
    }
    current_ = rows_.isEmpty() ? -1 : 0;
    open_ = true;
}

void DataSet::close()
{
    fields_.clear();
    rows_.clear();
    visible_.clear();
    filtered_ = false;
    current_ = -1;
    open_ = false;
}

int DataSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DataSet::value(int r, const QString& field) const
{
    const int f = fieldIndex(field);
    return f < 0 ? QVariant() : rows_[stored(r)][f];
}

void DataSet::setCurrent(int r)
{
    current_ = recordCount() == 0 ? -1 : std::clamp(r, 0, recordCount() - 1);
}

void DataSet::sortBy(const QString& field, bool ascending)
{
    const int f = fieldIndex(field);
    if (f < 0)
        return;
    // Sorting an order of indexes lets hidden rows keep their visibility.
    QVector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = CompareValues(rows_[a][f], rows_[b][f]);
        return ascending ? c < 0 : c > 0;
    });
    QVector<bool> shown(rows_.size(), !filtered_);
    for (int i : visible_)
        shown[i] = true;
    QVector<QVector<QVariant>> sorted;
    sorted.reserve(rows_.size());
    visible_.clear();
    for (int i : order) {
        if (filtered_ && shown[i])
            visible_ << int(sorted.size());
        sorted.push_back(std::move(rows_[i]));
    }
    rows_ = std::move(sorted);
    current_ = recordCount() == 0 ? -1 : 0;
}

bool DataSet::setFilter(const QString& field, const QString& text)
{
    const int f = fieldIndex(field);
    if (f < 0) {
        clearFilter();
        return false;
    }
    visible_.clear();
    for (int i = 0; i < rows_.size(); ++i) {
        const QVariant& v = rows_[i][f];
        if (!v.isNull() && CellText(v, QString()).contains(text, Qt::CaseInsensitive))
            visible_ << i;
    }
    filtered_ = true;
    current_ = visible_.isEmpty() ? -1 : 0;
    return true;
}

void DataSet::clearFilter()
{
    if (!filtered_)
        return;
    const int at = current_ >= 0 ? visible_[current_] : 0;
    filtered_ = false;
    visible_.clear();
    current_ = rows_.isEmpty() ? -1 : at;
}

int DataSet::locate(const QString& field, const QVariant& value) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        return -1;
    const QString wanted = CellText(value, QString());
    for (int r = 0; r < recordCount(); ++r)
        if (CellText(rows_[stored(r)][f], QString()) == wanted)
            return r;
    return -1;
}

void DataSet::setFields(const QStringList& fields)
{
    fields_ = fields;
    rows_.clear();
    visible_.clear();
    filtered_ = false;
    current_ = -1;
    open_ = true;
}

void DataSet::appendRow(const QVector<QVariant>& values)
{
    QVector<QVariant> r = values;
    r.resize(fields_.size());
    rows_.push_back(std::move(r));
    if (filtered_)
        visible_ << int(rows_.size()) - 1;
    if (current_ < 0)
        current_ = 0;
}

void DataSet::insertRow(int at, const QVector<QVariant>& values)
{
    QVector<QVariant> r = values;
    r.resize(fields_.size());
    at = std::clamp(at, 0, recordCount());
    const int pos = at < recordCount() ? stored(at) : int(rows_.size());
    rows_.insert(pos, std::move(r));
    if (filtered_) {
        for (int k = at; k < visible_.size(); ++k)
            ++visible_[k];
        visible_.insert(at, pos);
    }
    if (current_ < 0)
        current_ = 0;
}

void DataSet::removeRow(int r)
{
    if (r < 0 || r >= recordCount())
        return;
    const int pos = stored(r);
    rows_.removeAt(pos);
    if (filtered_) {
        visible_.removeAt(r);
        for (int k = r; k < visible_.size(); ++k)
            --visible_[k];
    }
    if (current_ >= recordCount())
        current_ = recordCount() - 1;
}

int CompareValues(const QVariant& a, const QVariant& b)
{
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    auto isNumber = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
            return true;
        default:
            return false;
        }
    };
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate
        || a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::localeAwareCompare(a.toString(), b.toString());
}

} // namespace cs
