#pragma once
// An in-memory result: field names, rows and a current record. Lists, grids
// and look-ups read into it; sorting, filtering and the record position work
// on it without going back to the database.
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace cs {

// Rows are addressed by their position among the visible rows: with a filter
// set, recordCount, row, value, setValue, current, locate and removeRow see
// only the rows the filter kept.
class DataSet {
public:
    // Replaces the contents with every row of an executed query.
    void load(QSqlQuery& q);
    void close();
    bool isOpen() const { return open_; }

    const QStringList& fields() const { return fields_; }
    // Field index by name, ignoring case; -1 when there is none.
    int fieldIndex(const QString& name) const;

    int recordCount() const { return int(filtered_ ? visible_.size() : rows_.size()); }
    const QVector<QVariant>& row(int r) const { return rows_[stored(r)]; }
    QVariant value(int r, int field) const { return rows_[stored(r)][field]; }
    QVariant value(int r, const QString& field) const;
    void setValue(int r, int field, const QVariant& v) { rows_[stored(r)][field] = v; }

    // Current record, 0-based; -1 when empty.
    int current() const { return current_; }
    void setCurrent(int r);
    QVariant fieldValue(const QString& field) const { return current_ < 0 ? QVariant() : value(current_, field); }

    // Stable in-memory sort by one field. Empty values sort first. Hidden
    // rows are sorted too, so clearFilter shows every row in this order.
    void sortBy(const QString& field, bool ascending);

    // Keeps visible only the rows whose field, as a grid shows it without a
    // mask (CellText), contains `text` regardless of case; like SQL's
    // like '%text%', a null value never matches. Replaces an earlier filter
    // and makes the first visible row current. An unknown field clears the
    // filter and returns false.
    bool setFilter(const QString& field, const QString& text);
    // Shows every row again in the current order; the current record stays.
    void clearFilter();
    bool isFiltered() const { return filtered_; }

    // The first visible row whose field reads exactly as `value` does (both
    // as CellText); -1 when none does or the field is unknown.
    int locate(const QString& field, const QVariant& value) const;

    // Building by hand (tests, drafts). Under a filter, added rows are
    // visible whether they match or not (a row being typed must not vanish);
    // the filter is applied again only by the next setFilter. insertRow puts
    // the row before visible row `r` (at the end for r == recordCount()),
    // removeRow deletes visible row `r` from the data.
    void setFields(const QStringList& fields);
    void appendRow(const QVector<QVariant>& values);
    void removeRow(int r);
    void insertRow(int r, const QVector<QVariant>& values);

private:
    // Index into rows_ of visible row r.
    int stored(int r) const { return filtered_ ? visible_[r] : r; }

    QStringList fields_;
    QVector<QVector<QVariant>> rows_; // every row, in the current order
    QVector<int> visible_;            // under a filter: indexes into rows_, ascending
    bool filtered_ = false;
    int current_ = -1;
    bool open_ = false;
};

// Compares two field values the way a grid sorts them: numbers as numbers,
// dates as dates, texts as texts; null before anything else.
int CompareValues(const QVariant& a, const QVariant& b);

} // namespace cs
