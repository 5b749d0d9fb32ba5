// Spreadsheet imports of 10,000 rows on each backend: items (the item card's
// rules, one transaction per row) and parties, each read from an .xlsx file
// written first. Prints milliseconds per backend, rows per second and the
// ratio of PostgreSQL to SQLite, measured in this run.
#include "db/Schema.h"
#include "db/Sql.h"
#include "db/Tdm.h"
#include "inventory/ItemImport.h"
#include "io/Import.h"
#include "io/SheetReader.h"
#include "io/XlsxExport.h"
#include "parties/PartyImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

const int kRows = qEnvironmentVariableIntValue("BENCH_IMPORT_ROWS") > 0 ? qEnvironmentVariableIntValue("BENCH_IMPORT_ROWS") : 10000;

QString writeSheet(const QString& path, const QStringList& titles, const std::function<QVector<QVariant>(int)>& row)
{
    cs::DataSet data;
    QStringList fields;
    QVector<cs::ExportColumn> columns;
    for (int c = 0; c < titles.size(); ++c) {
        fields << QStringLiteral("c%1").arg(c);
        columns.push_back({fields.last(), titles[c], 80, true, {}});
    }
    data.setFields(fields);
    for (int i = 1; i <= kRows; ++i)
        data.appendRow(row(i));
    cs::WriteXlsx(path, columns, data);
    return path;
}

std::map<std::string, double> run(const cs::ConnectionConfig& config, const QString& itemsFile, const QString& partiesFile)
{
    std::map<std::string, double> ms;
    if (config.backend == cs::Backend::Sqlite) {
        QFile::remove(config.file);
    } else {
        Tdm admin(config, QStringLiteral("bench_admin"));
        cs::Exec(admin, QStringLiteral("drop schema public cascade"));
        cs::Exec(admin, QStringLiteral("create schema public"));
    }
    auto dm = cs::OpenCompany(config, QStringLiteral("bench"));
    Tdm::setCurrent(dm.get());
    auto timed = [&](const char* name, const QString& file, const cs::ImportSpec& spec) {
        QElapsedTimer t;
        t.start();
        const cs::ImportResult r = cs::RunImport(*dm, cs::ReadFirstSheet(file), spec);
        ms[name] = t.nsecsElapsed() / 1e6;
        if (r.saved != kRows || !r.failures.isEmpty())
            std::fprintf(stderr, "%s: %d saved, %d failed: %s\n", name, r.saved, int(r.failures.size()),
                         qPrintable(r.summary()));
    };
    timed("import 10,000 items (.xlsx)", itemsFile, cs::ItemImportSpec(QStringLiteral("00000")));
    timed("import 10,000 parties (.xlsx)", partiesFile, cs::PartyImportSpec(QStringLiteral("00000")));
    Tdm::setCurrent(nullptr);
    return ms;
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
                                         return QVector<QVariant>{QStringLiteral("W%1").arg(i, 6, 10, QLatin1Char('0')),
                                                                  QStringLiteral("导入物品%1").arg(i), QStringLiteral("规格%1").arg(i % 7),
                                                                  QStringLiteral("X-%1").arg(i % 13), QString(), QStringLiteral("个")};
                                     });
    const QString parties = writeSheet(dir.filePath(QStringLiteral("parties.xlsx")),
                                       {QStringLiteral("单位编号"), QStringLiteral("单位名称"), QStringLiteral("联系人"),
                                        QStringLiteral("联系电话"), QStringLiteral("类型")},
                                       [](int i) {
                                           return QVector<QVariant>{QStringLiteral("D%1").arg(i, 6, 10, QLatin1Char('0')),
                                                                    QStringLiteral("导入单位%1").arg(i), QStringLiteral("联系人%1").arg(i % 50),
                                                                    QStringLiteral("0571-8888%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                                                                    i % 3 ? QStringLiteral("K") : QStringLiteral("G")};
                                       });
    cs::ConnectionConfig sqlite;
    sqlite.file = dir.filePath(QStringLiteral("bench.db"));
    const auto s = run(sqlite, items, parties);
    std::map<std::string, double> p;
    const QString pgUrl = qEnvironmentVariable("CANGSHU_TEST_PG");
    if (!pgUrl.isEmpty()) {
        cs::ConnectionConfig pg;
        QString err;
        cs::ConnectionFromUrl(pgUrl, &pg, &err);
        p = run(pg, items, parties);
    }
    std::printf("%-36s %11s %11s %9s %10s\n", "import", "SQLite ms", "PG ms", "PG/SQLite", "rows/s");
    for (const auto& [name, ms] : s) {
        if (p.count(name))
            std::printf("%-36s %11.0f %11.0f %9.2f %10.0f\n", name.c_str(), ms, p.at(name), p.at(name) / ms, kRows * 1000.0 / ms);
        else
            std::printf("%-36s %11.0f %11s %9s %10.0f\n", name.c_str(), ms, "-", "-", kRows * 1000.0 / ms);
    }
    return 0;
}
