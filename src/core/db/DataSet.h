#pragma once
// An in-memory result: field names, rows and a current record. Lists, grids
// and look-ups read into it; sorting, filtering and the record position work
// on it without going back to the database.
//
// A long list can be read in pages (openPaged): the result stays open and
// rows are fetched as a view scrolls to them. Sorting, filtering and adding
// rows at the end concern every row and fetch the rest first; locate and the
// record count see the rows fetched so far.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <memory>

namespace cs {

// Rows are addressed by their position among the visible rows: with a filter
// set, recordCount, row, value, setValue, current, locate and removeRow see
// only the rows the filter kept.
class DataSet {
public:
    DataSet();
    ~DataSet();
    // A copy holds every row the original holds or can still fetch; only
    // the original reads from the open result.
    DataSet(const DataSet& other);
    DataSet& operator=(const DataSet& other);
    DataSet(DataSet&& other) noexcept;
    DataSet& operator=(DataSet&& other) noexcept;

    // Replaces the contents with every row of an executed query.
    void load(QSqlQuery& q);
    void close();
    bool isOpen() const { return open_; }

    // --- paged reading ----------------------------------------------------
    static constexpr int kPageRows = 500;
    // Replaces the contents with the first `firstRows` rows of `sql` run on
    // `db` with bound `params`, and keeps the result open for the rest. A
    // failing statement raises "错误:" + driver message + " " + statement.
    // SQLite steps its statement as rows are asked for. PostgreSQL's driver
    // loses the rest of a forward-only result as soon as another statement
    // runs on the connection, so there the client library holds the whole
    // result and only turning it into rows is done page by page.
    void openPaged(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {}, int firstRows = kPageRows);
    // True while the open result has rows not fetched yet.
    bool canFetchMore() const;
    // Appends up to n further rows of the result; returns how many came.
    int fetchMore(int n);
    void fetchAll();
    // Makes up to n further rows ready without appending them and returns
    // how many are ready: the next fetchMore(k), k <= that number, appends
    // exactly k rows. Views announce the rows they are about to show with it.
    int readAhead(int n);
    // A SQLite statement left open holds its connection's read snapshot (see
    // ReleasePendingStatements). This reads up to n further rows of it into
    // memory without showing them and returns true while it stays open;
    // views call it in idle time so the statement closes soon after a list
    // opens. False at once for other results.
    bool drainStatement(int n);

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
    // as CellText); -1 when none does or the field is unknown. Rows not
    // fetched yet are not searched.
    int locate(const QString& field, const QVariant& value) const;

    // Building by hand (tests, drafts). Under a filter, added rows are
    // visible whether they match or not (a row being typed must not vanish);
    // the filter is applied again only by the next setFilter. insertRow puts
    // the row before visible row `r` (at the end for r == recordCount()),
    // removeRow deletes visible row `r` from the data. Adding a row at the
    // end fetches the rest of an open result first.
    void setFields(const QStringList& fields);
    void appendRow(const QVector<QVariant>& values);
    void removeRow(int r);
    void insertRow(int r, const QVector<QVariant>& values);

private:
    struct Pending;
    friend void ReleasePendingStatements(const QString& connectionName);
    // Results whose SQLite statement is still open.
    static QVector<Pending*>& openStatements();

    // Index into rows_ of visible row r.
    int stored(int r) const { return filtered_ ? visible_[r] : r; }
    void dropPending();

    QStringList fields_;
    QVector<QVector<QVariant>> rows_; // every row, in the current order
    QVector<int> visible_;            // under a filter: indexes into rows_, ascending
    bool filtered_ = false;
    int current_ = -1;
    bool open_ = false;
    std::unique_ptr<Pending> pending_; // the open result of openPaged
};

// SQLite keeps a read snapshot while a statement is only partly stepped; a
// write on that connection after another client has written then fails as
// busy. This reads the rest of every such statement on the connection into
// memory and closes it; its dataset still shows its rows page by page.
// Called before a write transaction begins on SQLite.
void ReleasePendingStatements(const QString& connectionName);

// Compares two field values the way a grid sorts them: numbers as numbers,
// dates as dates, texts as texts; null before anything else.
int CompareValues(const QVariant& a, const QVariant& b);

} // namespace cs
