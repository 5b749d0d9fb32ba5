/*
 * Gives each test its own company database, made by copying a migrated template instead of
 * migrating again. The first request for a backend builds that template once per process: a file
 * in a process-wide temporary directory for SQLite, or a database named after the process id on
 * PostgreSQL. Database names combine the process id with a shared counter, so tests running in
 * parallel processes on one server get different names. CompanyTest creates the database and opens
 * the connection in SetUp, then closes the connection before dropping the database in TearDown.
 */
#include "support/CompanyDb.h"

#include "core/db/Schema.h"
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/base/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>

namespace cs::test {
namespace {

// Shared by NewCompanyDatabase and NewCompanyDatabaseAt, and incremented before use, so the first
// database made in a run is numbered 1.
std::atomic<int> g_counter{0};

QString pid() { return QString::number(QCoreApplication::applicationPid()); }

// Throws Error carrying the parser's message whenever ConnectionFromUrl rejects CANGSHU_TEST_PG.
ConnectionConfig serverConfig()
{
    ConnectionConfig c;
    QString err;
    if (!ConnectionFromUrl(qEnvironmentVariable("CANGSHU_TEST_PG"), &c, &err))
        throw Error(QStringLiteral("CANGSHU_TEST_PG: ") + err);
    return c;
}

// Statements that cannot run inside a transaction (create/drop database) go
// through a short-lived administrative connection.
void adminExec(const QString& sql)
{
    // The connection exists only for this one statement and closes when the function returns.
    Tdm admin(serverConfig(), QStringLiteral("cs_admin"));
    Exec(admin, sql);
}

// A function-local static, created on first use and deleted with its contents when the process
// exits.
QTemporaryDir& tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The first test of a run migrates a template once; the others copy it.
const ConnectionConfig& templateFor(Backend backend)
{
    static ConnectionConfig sqliteTemplate, pgTemplate;
    static bool sqliteReady = false, pgReady = false;
    if (backend == Backend::Sqlite) {
        if (!sqliteReady) {
            sqliteTemplate.backend = Backend::Sqlite;
            sqliteTemplate.file = tempDir().filePath(QStringLiteral("template.db"));
            {
                // The block closes the template connection at once, so no session is open on the
                // template while copies are taken from it; PostgreSQL refuses CREATE DATABASE ...
                // TEMPLATE while the template has other sessions.
                auto dm = OpenCompany(sqliteTemplate, QStringLiteral("cs_template"));
            }
            sqliteReady = true;
        }
        return sqliteTemplate;
    }
    if (!pgReady) {
        pgTemplate = serverConfig();
        pgTemplate.database = QStringLiteral("cs_tmpl_") + pid();
        // Dropping first means a template left behind by an earlier process with the same pid
        // cannot make the create fail.
        adminExec(QStringLiteral("drop database if exists ") + pgTemplate.database);
        adminExec(QStringLiteral("create database ") + pgTemplate.database);
        {
            auto dm = OpenCompany(pgTemplate, QStringLiteral("cs_template"));
        }
        pgReady = true;
        // The template is dropped at exit, and any error is swallowed because nothing could report
        // it by then.
        std::atexit([] {
            try {
                adminExec(QStringLiteral("drop database if exists cs_tmpl_") + pid());
            } catch (...) {}
        });
    }
    return pgTemplate;
}

} // namespace

// Unrecognised names are skipped silently and spaces around names are trimmed, so "sqlite,
// postgresql" gives both backends and "mysql" gives none.
std::vector<Backend> RequestedBackends()
{
    QString wanted = qEnvironmentVariable("CANGSHU_TEST_BACKENDS");
    if (wanted.isEmpty())
        wanted = qEnvironmentVariableIsEmpty("CANGSHU_TEST_PG") ? QStringLiteral("sqlite") : QStringLiteral("sqlite,postgresql");
    std::vector<Backend> out;
    for (const QString& b : wanted.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (b.trimmed() == QLatin1String("sqlite"))
            out.push_back(Backend::Sqlite);
        else if (b.trimmed() == QLatin1String("postgresql"))
            out.push_back(Backend::Postgres);
    }
    return out;
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) { return info.param == Backend::Sqlite ? "sqlite" : "postgresql"; }

ConnectionConfig NewCompanyDatabase(Backend backend)
{
    const ConnectionConfig& tmpl = templateFor(backend);
    ConnectionConfig c = tmpl;
    const QString n = QString::number(++g_counter);
    if (backend == Backend::Sqlite) {
        c.file = tempDir().filePath(QStringLiteral("company_") + n + QStringLiteral(".db"));
        // QFile::copy does not overwrite an existing file, so a file left with the same name must
        // be removed first.
        QFile::remove(c.file);
        if (!QFile::copy(tmpl.file, c.file))
            throw Error(QStringLiteral("cannot copy the template database"));
    } else {
        c.database = QStringLiteral("cs_t_") + pid() + QLatin1Char('_') + n;
        adminExec(QStringLiteral("create database %1 template %2").arg(c.database, tmpl.database));
    }
    return c;
}

// Nothing is copied here: each call migrates a new database from empty up to `version`.
ConnectionConfig NewCompanyDatabaseAt(Backend backend, int version)
{
    ConnectionConfig c;
    const QString n = QString::number(++g_counter);
    if (backend == Backend::Sqlite) {
        c.file = tempDir().filePath(QStringLiteral("company_v%1_%2.db").arg(version).arg(n));
        QFile::remove(c.file);
    } else {
        c = serverConfig();
        c.database = QStringLiteral("cs_v_") + pid() + QLatin1Char('_') + n;
        adminExec(QStringLiteral("create database ") + c.database);
    }
    // dm is destroyed when the function returns, so the connection is closed before the caller
    // opens its own.
    Tdm dm(c, QStringLiteral("cs_version_") + n);
    MigrateTo(dm, version);
    return c;
}

void DropCompanyDatabase(const ConnectionConfig& config)
{
    if (config.backend == Backend::Sqlite) {
        // SQLite may leave write-ahead-log and shared-memory files next to the database file.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(config.file + QString::fromLatin1(suffix));
    } else {
        adminExec(QStringLiteral("drop database if exists ") + config.database);
    }
}

void CompanyTest::SetUp()
{
    // Asked for by name (CANGSHU_TEST_BACKENDS) but without a server: a failure,
    // never a silent skip that would pass for a PostgreSQL run.
    if (GetParam() == Backend::Postgres && qEnvironmentVariableIsEmpty("CANGSHU_TEST_PG"))
        GTEST_FAIL() << "PostgreSQL was asked for but CANGSHU_TEST_PG is not set";
    config_ = NewCompanyDatabase(GetParam());
    dm_ = std::make_unique<Tdm>(config_);
    Tdm::setCurrent(dm_.get());
}

void CompanyTest::TearDown()
{
    // When SetUp fails before dm_ is assigned, there is no database to drop.
    if (!dm_)
        return;
    // The current pointer is cleared before the object is destroyed so that it never dangles. The
    // drop comes last because it needs every connection closed.
    Tdm::setCurrent(nullptr);
    dm_.reset();
    DropCompanyDatabase(config_);
}

std::unique_ptr<Tdm> CompanyTest::openSecondConnection(const QString& name) { return std::make_unique<Tdm>(config_, name); }

void CompanyTest::ensureTable(const QString& table, const QString& ddl)
{
    // An empty catalog entry means the table is absent.
    if (CatalogTable(dm(), table).isEmpty())
        RunDdl(dm(), {ddl});
}

} // namespace cs::test
