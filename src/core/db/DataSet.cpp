#include "db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <algorithm>

namespace cs {

void DataSet::load(QSqlQuery& q)
{
    fields_.clear();
    rows_.clear();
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
    return f < 0 ? QVariant() : rows_[r][f];
}

void DataSet::setCurrent(int r)
{
    current_ = rows_.isEmpty() ? -1 : std::clamp(r, 0, int(rows_.size()) - 1);
}

void DataSet::sortBy(const QString& field, bool ascending)
{
    const int f = fieldIndex(field);
    if (f < 0)
        return;
    std::stable_sort(rows_.begin(), rows_.end(), [&](const QVector<QVariant>& a, const QVector<QVariant>& b) {
        const int c = CompareValues(a[f], b[f]);
        return ascending ? c < 0 : c > 0;
    });
    current_ = rows_.isEmpty() ? -1 : 0;
}

void DataSet::setFields(const QStringList& fields)
{
    fields_ = fields;
    rows_.clear();
    current_ = -1;
    open_ = true;
}

void DataSet::appendRow(const QVector<QVariant>& values)
{
    QVector<QVariant> r = values;
    r.resize(fields_.size());
    rows_.push_back(std::move(r));
    if (current_ < 0)
        current_ = 0;
}

void DataSet::insertRow(int at, const QVector<QVariant>& values)
{
    QVector<QVariant> r = values;
    r.resize(fields_.size());
    rows_.insert(std::clamp(at, 0, int(rows_.size())), std::move(r));
    if (current_ < 0)
        current_ = 0;
}

void DataSet::removeRow(int r)
{
    if (r < 0 || r >= rows_.size())
        return;
    rows_.removeAt(r);
    if (current_ >= rows_.size())
        current_ = int(rows_.size()) - 1;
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
