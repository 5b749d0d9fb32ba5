#pragma once
// What the benchmarks share: best-of-N timing, an empty company per backend,
// a run on SQLite and on the PostgreSQL server CANGSHU_TEST_PG names, and the
// table comparing the two.
#include "core/db/ConnectionConfig.h"
#include "core/db/Tdm.h"

#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// Inserts rows through multi-row statements with bound values, so that
// filling the tables does not dominate the run.
class BulkInsert {
public:
    static constexpr int kBatchRows = 25;
    BulkInsert(Tdm& dm, QString table, QStringList columns);
    void add(const QVariantList& row);
    void flush();

private:
    QSqlQuery q_;
    QString table_;
    QStringList columns_;
    QVariantList params_;
    int rows_ = 0;
};

// Milliseconds of the fastest of `repeat` runs of f.
double TimeIt(const std::function<void()>& f, int repeat = 3);

// Measurements by name, in the order they were first taken.
struct Timings {
    std::vector<std::string> order;
    std::map<std::string, double> ms;
    void put(const std::string& name, double value);
};
// Timings printed as each is taken (with the rows it returned when given),
// so a long run shows where it is.
struct PrintedTimings : Timings {
    void put(const std::string& name, double ms, int rows = -1);
};

// Empties the company the config names: removes the SQLite file, or drops and
// re-creates the public schema on PostgreSQL.
void ClearCompany(const cs::ConnectionConfig& config);
// An emptied company, migrated and open.
std::unique_ptr<Tdm> FreshCompany(const cs::ConnectionConfig& config);

struct Results {
    Timings sqlite, pg; // pg stays empty without a server
};
// Runs on a SQLite company in dir, then on PostgreSQL when CANGSHU_TEST_PG
// names a server.
Results RunOnBackends(const QTemporaryDir& dir, const std::function<Timings(const cs::ConnectionConfig&)>& run);

// The comparison table: a row per measurement with SQLite ms, PG ms and their
// ratio, and an optional last column.
struct Table {
    Table(const char* title, int nameWidth = 40, int msWidth = 12, int ratioWidth = 8, int msDecimals = 2)
        : title(title), nameWidth(nameWidth), msWidth(msWidth), ratioWidth(ratioWidth), msDecimals(msDecimals)
    {}
    const char* title;
    int nameWidth, msWidth, ratioWidth, msDecimals;
    const char* extraTitle = nullptr;
    int extraWidth = 9;
    // The last column's cell of a row, already formatted; empty leaves it out.
    // pgMs is null when PostgreSQL was not measured.
    std::function<std::string(const std::string& name, double sqliteMs, const double* pgMs)> extra;
};
void PrintTable(const Table& table, const Results& results);

} // namespace bench
