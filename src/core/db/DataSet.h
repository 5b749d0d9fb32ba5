#pragma once
// An in-memory result: field names, rows and a current record. Lists, grids
// and look-ups read into it; sorting and the record position work on it
// without going back to the database.
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace cs {

class DataSet {
public:
    // Replaces the contents with every row of an executed query.
    void load(QSqlQuery& q);
    void close();
    bool isOpen() const { return open_; }

    const QStringList& fields() const { return fields_; }
    // Field index by name, ignoring case; -1 when there is none.
    int fieldIndex(const QString& name) const;

    int recordCount() const { return int(rows_.size()); }
    const QVector<QVariant>& row(int r) const { return rows_[r]; }
    QVariant value(int r, int field) const { return rows_[r][field]; }
    QVariant value(int r, const QString& field) const;
    void setValue(int r, int field, const QVariant& v) { rows_[r][field] = v; }

    // Current record, 0-based; -1 when empty.
    int current() const { return current_; }
    void setCurrent(int r);
    QVariant fieldValue(const QString& field) const { return current_ < 0 ? QVariant() : value(current_, field); }

    // Stable in-memory sort by one field. Empty values sort first.
    void sortBy(const QString& field, bool ascending);

    // Building by hand (tests, drafts).
    void setFields(const QStringList& fields);
    void appendRow(const QVector<QVariant>& values);
    void removeRow(int r);
    void insertRow(int r, const QVector<QVariant>& values);

private:
    QStringList fields_;
    QVector<QVector<QVariant>> rows_;
    int current_ = -1;
    bool open_ = false;
};

// Compares two field values the way a grid sorts them: numbers as numbers,
// dates as dates, texts as texts; null before anything else.
int CompareValues(const QVariant& a, const QVariant& b);

} // namespace cs
