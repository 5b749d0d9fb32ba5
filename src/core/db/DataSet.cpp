/*
 * Holds query results in memory and sorts, filters, searches and edits them there. A paged read
 * keeps its statement in a Pending object that reads rows ahead into a queue; fetchMore moves rows
 * from that queue into rows_. Pending objects on SQLite are listed in a static registry, so
 * ReleasePendingStatements can finish them before a write. A filter is a list of visible_ indexes
 * into rows_, and row numbers passed in from outside go through stored() to reach the stored row.
 */
#include "core/db/DataSet.h"

#include "core/db/Sql.h"
#include "core/base/CellText.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlRecord>
#include <algorithm>
#include <deque>
#include <limits>
#include <numeric>

namespace cs {

// The open result of a paged read and the rows read ahead from it.
struct DataSet::Pending {
    QSqlQuery query;
    QString connection;
    int fieldCount = 0;
    bool live = false;   // the result may have rows not read yet
    bool sqlite = false; // a partly stepped SQLite statement (see ReleasePendingStatements)
    // Rows already read from the query but not yet appended to rows_.
    std::deque<QVector<QVariant>> ready;

    Pending();
    ~Pending();
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

    // Reads rows from the result until n are ready or it ends.
    void readUpTo(size_t n);
    // Reads the rest of the result and closes it.
    void drain() { readUpTo(SIZE_MAX); }
    void finish();
};

QVector<DataSet::Pending*>& DataSet::openStatements()
{
    static QVector<Pending*> all;
    return all;
}

DataSet::Pending::Pending() = default;

// Removing itself keeps the registry from holding a pointer to a destroyed object when a dataset
// is closed or destroyed.
DataSet::Pending::~Pending() { openStatements().removeAll(this); }

void DataSet::Pending::readUpTo(size_t n)
{
    while (live && ready.size() < n) {
        if (!query.next()) {
            finish();
            break;
        }
        QVector<QVariant> r(fieldCount);
        for (int i = 0; i < fieldCount; ++i)
            r[i] = query.value(i);
        ready.push_back(std::move(r));
    }
}

void DataSet::Pending::finish()
{
    live = false;
    query.finish();
    // Once finished, the statement no longer holds a snapshot, so ReleasePendingStatements has
    // nothing left to do for it.
    openStatements().removeAll(this);
}

void ReleasePendingStatements(const QString& connectionName)
{
    // Iterates over a copy because drain ends in finish, which removes entries from the registry.
    const QVector<DataSet::Pending*> open = DataSet::openStatements();
    for (DataSet::Pending* p : open)
        if (p->sqlite && p->connection == connectionName)
            p->drain();
}

DataSet::DataSet() = default;
DataSet::~DataSet() = default;

DataSet::DataSet(const DataSet& other)
    : fields_(other.fields_),
      rows_(other.rows_),
      visible_(other.visible_),
      filtered_(other.filtered_),
      current_(other.current_),
      open_(other.open_)
{
    // After the drain, every remaining row sits in the queue. The copy's Pending has live and
    // sqlite false and is never registered, so it only hands out those queued rows.
    if (other.pending_) {
        // The original keeps reading from its result; the copy takes what is left of it.
        other.pending_->drain();
        pending_ = std::make_unique<Pending>();
        pending_->fieldCount = other.pending_->fieldCount;
        pending_->ready = other.pending_->ready;
    }
}

DataSet& DataSet::operator=(const DataSet& other)
{
    if (this != &other) {
        // Copy-then-move leaves *this unchanged if the copy throws.
        DataSet copy(other);
        *this = std::move(copy);
    }
    return *this;
}

DataSet::DataSet(DataSet&& other) noexcept = default;
DataSet& DataSet::operator=(DataSet&& other) noexcept = default;

void DataSet::dropPending() { pending_.reset(); }

void DataSet::openPaged(const QSqlDatabase& db, const QString& sql, const QVariantList& params, int firstRows)
{
    close();
    auto p = std::make_unique<Pending>();
    p->connection = db.connectionName();
    p->sqlite = db.driver() && db.driver()->dbmsType() == QSqlDriver::SQLite;
    p->query = QSqlQuery(db);
    // Only SQLite is made forward-only; the header explains why PostgreSQL is not.
    p->query.setForwardOnly(p->sqlite);
    Exec(p->query, sql, params);
    const QSqlRecord rec = p->query.record();
    for (int i = 0; i < rec.count(); ++i)
        fields_ << rec.fieldName(i);
    p->fieldCount = rec.count();
    p->live = true;
    if (p->sqlite)
        openStatements() << p.get();
    pending_ = std::move(p);
    open_ = true;
    fetchMore(std::max(0, firstRows));
    current_ = rows_.isEmpty() ? -1 : 0;
}

bool DataSet::canFetchMore() const { return pending_ && !pending_->ready.empty(); }

int DataSet::readAhead(int n)
{
    if (!pending_)
        return 0;
    pending_->readUpTo(size_t(std::max(0, n)));
    // For example, n = 10 with 4 rows left in the result reads them, finishes the statement and
    // returns 4.
    return int(std::min(pending_->ready.size(), size_t(std::max(0, n))));
}

bool DataSet::drainStatement(int n)
{
    if (!pending_ || !pending_->sqlite || !pending_->live)
        return false;
    // Asks for n rows beyond those already queued, so each call makes progress.
    pending_->readUpTo(pending_->ready.size() + size_t(std::max(0, n)));
    return pending_->live;
}

int DataSet::fetchMore(int n)
{
    if (!pending_ || n <= 0)
        return 0;
    // One row beyond the page is read too, so canFetchMore knows whether
    // the result has more without a fetch that brings nothing.
    pending_->readUpTo(size_t(n) + 1);
    int added = 0;
    for (; added < n && !pending_->ready.empty(); ++added) {
        rows_.push_back(std::move(pending_->ready.front()));
        pending_->ready.pop_front();
        if (filtered_)
            visible_ << int(rows_.size()) - 1;
    }
    // With a page of 500 on a 500-row result, the 501st next() fails and ends the statement, so
    // Pending is dropped and canFetchMore turns false.
    if (!pending_->live && pending_->ready.empty())
        dropPending();
    if (current_ < 0 && added > 0)
        current_ = 0;
    return added;
}

void DataSet::fetchAll()
{
    // fetchMore drops pending_ once the result is empty, which ends the loop.
    while (pending_)
        fetchMore(std::numeric_limits<int>::max() - 1);
}

void DataSet::load(QSqlQuery& q)
{
    // An earlier paged result is discarded, so its rows never mix with these.
    dropPending();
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
    dropPending();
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
    // An unknown field gives an invalid QVariant rather than an out-of-range access.
    return f < 0 ? QVariant() : rows_[stored(r)][f];
}

// With 3 records, setCurrent(7) gives 2 and setCurrent(-1) gives 0.
void DataSet::setCurrent(int r) { current_ = recordCount() == 0 ? -1 : std::clamp(r, 0, recordCount() - 1); }

void DataSet::sortBy(const QString& field, bool ascending)
{
    const int f = fieldIndex(field);
    if (f < 0)
        return;
    fetchAll();
    // Sorting an order of indexes lets hidden rows keep their visibility.
    QVector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = CompareValues(rows_[a][f], rows_[b][f]);
        return ascending ? c < 0 : c > 0;
    });
    // Without a filter every row counts as shown; with one, only the rows listed in visible_.
    QVector<bool> shown(rows_.size(), !filtered_);
    for (int i : visible_)
        shown[i] = true;
    QVector<QVector<QVariant>> sorted;
    sorted.reserve(rows_.size());
    visible_.clear();
    // Walking the sorted order yields the new visible_ indexes in ascending order, which stored()
    // and insertRow rely on.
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
    fetchAll();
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
    // Converts the visible position to its index in rows_, which becomes the position once every
    // row is shown.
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
    // Both sides are compared as display text, so the number 5 matches the string "5".
    const QString wanted = CellText(value, QString());
    for (int r = 0; r < recordCount(); ++r)
        if (CellText(rows_[stored(r)][f], QString()) == wanted)
            return r;
    return -1;
}

void DataSet::setFields(const QStringList& fields)
{
    dropPending();
    fields_ = fields;
    rows_.clear();
    visible_.clear();
    filtered_ = false;
    current_ = -1;
    open_ = true;
}

void DataSet::appendRow(const QVector<QVariant>& values)
{
    fetchAll();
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
    // Inserting at or past the end fetches everything first, so the row lands after all rows of
    // the result.
    if (at >= recordCount())
        fetchAll();
    QVector<QVariant> r = values;
    r.resize(fields_.size());
    at = std::clamp(at, 0, recordCount());
    const int pos = at < recordCount() ? stored(at) : int(rows_.size());
    rows_.insert(pos, std::move(r));
    if (filtered_) {
        // visible_ {1,4,7} with an insert at 1 gives pos 4, shifts to {1,5,8}, then becomes
        // {1,4,5,8}.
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
        // visible_ {1,4,7} with visible row 1 removed becomes {1,7}, then {1,6} after the shift.
        for (int k = r; k < visible_.size(); ++k)
            --visible_[k];
    }
    // Deleting the last record leaves current at -1.
    if (current_ >= recordCount())
        current_ = recordCount() - 1;
}

int CompareValues(const QVariant& a, const QVariant& b)
{
    // Invalid and null values count alike and sort before everything else.
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    auto isNumber = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort: return true;
        default: return false;
        }
    };
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // If either side is a date, both are converted with toDateTime.
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime
        || b.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // All remaining cases, including mixes of number and text, compare as locale-aware text.
    return QString::localeAwareCompare(a.toString(), b.toString());
}

} // namespace cs
