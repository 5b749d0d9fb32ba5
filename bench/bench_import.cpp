// Spreadsheet imports of 10,000 rows on each backend: items (the item card's
// rules, one transaction per row) and parties, each read from an .xlsx file
// written first. Prints milliseconds per backend, rows per second and the
// ratio of PostgreSQL to SQLite, measured in this run.
#include "BenchSupport.h"
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/ItemImport.h"
#include "core/io/Import.h"
#include "core/io/SheetReader.h"
#include "core/io/XlsxExport.h"
#include "core/parties/PartyImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

// Row count for both sheets. It is BENCH_IMPORT_ROWS when that holds a positive integer, and
// 10,000 otherwise. An unset, zero, negative or non-numeric value falls back, because
// qEnvironmentVariableIntValue returns 0 for those.
const int kRows = qEnvironmentVariableIntValue("BENCH_IMPORT_ROWS") > 0 ? qEnvironmentVariableIntValue("BENCH_IMPORT_ROWS") : 10000;

// Builds a DataSet with one field per title, named c0, c1 and so on, so columns match titles by
// position. It fills the set with kRows rows from `row`, numbered from 1, writes it as .xlsx at
// `path` and returns `path` so the caller can use it in one expression.
QString writeSheet(const QString& path, const QStringList& titles, const std::function<QVector<QVariant>(int)>& row)
{
    cs::DataSet data;
    QStringList fields;
    QVector<cs::ExportColumn> columns;
    for (int c = 0; c < titles.size(); ++c) {
        fields << QStringLiteral("c%1").arg(c);
        // Each column gets width 80 and the true flag. The empty braces leave the last member at
        // its default.
        columns.push_back({fields.last(), titles[c], 80, true, {}});
    }
    data.setFields(fields);
    for (int i = 1; i <= kRows; ++i)
        data.appendRow(row(i));
    cs::WriteXlsx(path, columns, data);
    return path;
}

// Runs both imports on a fresh company for one backend. Each timing covers reading the sheet
// through the end of RunImport, so the file read counts in the time.
bench::Timings run(const cs::ConnectionConfig& config, const QString& itemsFile, const QString& partiesFile)
{
    bench::Timings out;
    auto dm = bench::FreshCompany(config);
    // The company is current only for the duration of the imports and is set back to nullptr
    // before `dm` goes out of scope.
    Tdm::setCurrent(dm.get());
    auto timed = [&](const char* name, const QString& file, const cs::ImportSpec& plan) {
        QElapsedTimer t;
        t.start();
        const cs::ImportResult r = cs::RunImport(*dm, cs::ReadFirstSheet(file), plan);
        out.put(name, t.nsecsElapsed() / 1e6);
        // A run that saves fewer than kRows rows, or records any failure, is reported on stderr
        // but still timed, and the exit code stays 0.
        if (r.saved != kRows || !r.failures.isEmpty())
            std::fprintf(stderr, "%s: %d saved, %d failed: %s\n", name, r.saved, int(r.failures.size()), qPrintable(r.summary()));
    };
    timed("import 10,000 items (.xlsx)", itemsFile, cs::ItemImportSpec(QStringLiteral("00000")));
    timed("import 10,000 parties (.xlsx)", partiesFile, cs::PartyImportSpec(QStringLiteral("00000")));
    Tdm::setCurrent(nullptr);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString items = writeSheet(dir.filePath(QStringLiteral("items.xlsx")),
                                     {QStringLiteral("物品编号"), QStringLiteral("物品名称"), QStringLiteral("规格"),
                                      QStringLiteral("型号"), QStringLiteral("备用"), QStringLiteral("计量单位")},
                                     [](int i) {
                                         // Item numbers are zero-padded to six digits, e.g. row 42
                                         // gives W000042. Specs cycle over 7 values and models
                                         // over 13, and the fifth column is left empty.
                                         return QVector<QVariant>{QStringLiteral("W%1").arg(i, 6, 10, QLatin1Char('0')),
                                                                  QStringLiteral("导入物品%1").arg(i),
                                                                  QStringLiteral("规格%1").arg(i % 7),
                                                                  QStringLiteral("X-%1").arg(i % 13),
                                                                  QString(),
                                                                  QStringLiteral("个")};
                                     });
    const QString parties
        = writeSheet(dir.filePath(QStringLiteral("parties.xlsx")),
                     {QStringLiteral("单位编号"), QStringLiteral("单位名称"), QStringLiteral("联系人"), QStringLiteral("联系电话"),
                      QStringLiteral("类型")},
                     [](int i) {
                         // The phone suffix is i mod 10000 padded to four digits, so row 10000
                         // ends in 0000. The type is G when i is divisible by 3 and K otherwise:
                         // rows 1 and 2 give K, row 3 gives G.
                         return QVector<QVariant>{QStringLiteral("D%1").arg(i, 6, 10, QLatin1Char('0')),
                                                  QStringLiteral("导入单位%1").arg(i), QStringLiteral("联系人%1").arg(i % 50),
                                                  QStringLiteral("0571-8888%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                                                  i % 3 ? QStringLiteral("K") : QStringLiteral("G")};
                     });
    bench::Table table("import", 36, 11, 9, 0);
    table.extraTitle = "rows/s";
    table.extraWidth = 10;
    // Rows per second from a row's milliseconds, e.g. 10,000 rows in 2,500 ms gives 4,000. The
    // third argument is not used.
    table.extra = [](const std::string&, double ms, const double*) {
        char cell[32];
        std::snprintf(cell, sizeof cell, "%10.0f", kRows * 1000.0 / ms);
        return std::string(cell);
    };
    // The sheets are written once and shared by both backends. The lambda binds their paths, so
    // RunOnBackends receives a run that takes only the connection.
    bench::PrintTable(table, bench::RunOnBackends(dir, [&](const cs::ConnectionConfig& config) { return run(config, items, parties); }));
    return 0;
}
