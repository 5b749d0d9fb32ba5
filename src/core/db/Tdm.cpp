/*
 * Opens a named Qt SQL connection for a ConnectionConfig, applies the backend's session settings,
 * and removes the connection again on failure or on disconnect. A failure at any step leaves no
 * registered connection behind, so the name can be used again, and raises cs::Error with the
 * driver's cause. A process-wide pointer names the current data module for code that has none
 * passed in.
 */
#include "core/db/Tdm.h"

#include "core/base/Errors.h"

#include <QFileInfo>
#include <QSqlError>

namespace {
Tdm* g_current = nullptr;

// Joins the driver's and the server's texts with a full-width colon, for example "驱动文本：服务器文本".
// When only one of them is present it stands alone, without a separator.
QString causeOf(const QSqlError& e)
{
    QString text = e.driverText();
    if (!e.databaseText().isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("：")) + e.databaseText();
    return text.trimmed();
}

void runPragma(QSqlDatabase& db, const QString& sql, const cs::ConnectionConfig& c)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw cs::Error(QStringLiteral("无法使用数据库 %1：%2").arg(c.describe(), causeOf(q.lastError())));
}
} // namespace

Tdm::Tdm(const cs::ConnectionConfig& config, const QString& connectionName) : config_(config), name_(connectionName)
{
    using cs::Backend;
    if (config.backend == Backend::Sqlite) {
        adoc = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        adoc.setDatabaseName(config.file);
        // The same millisecond value as PostgreSQL's lock_timeout below, so a lock wait ends after
        // the same time on both backends.
        adoc.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(config.lockWaitMs));
    } else {
        adoc = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        adoc.setHostName(config.server);
        adoc.setPort(config.port);
        adoc.setDatabaseName(config.database);
        if (!config.user.isEmpty())
            adoc.setUserName(config.user);
        if (!config.password.isEmpty())
            adoc.setPassword(config.password);
        // libpq's connect_timeout is in seconds, so an unreachable server fails after about five
        // seconds.
        adoc.setConnectOptions(QStringLiteral("connect_timeout=5"));
    }
    // Invalid when the Qt driver plugin cannot be loaded.
    if (!adoc.isValid()) {
        const QString msg = QStringLiteral("无法加载数据库驱动，不能连接 %1").arg(config.describe());
        // The handle is dropped before removeDatabase, so no copy of the connection is still held
        // when its name is removed.
        adoc = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw cs::Error(msg);
    }
    try {
        if (!adoc.open())
            throw cs::Error(QStringLiteral("无法连接数据库 %1：%2").arg(config.describe(), causeOf(adoc.lastError())));
        if (config.backend == Backend::Sqlite) {
            // A file that is not a database fails here, before anything is written.
            runPragma(adoc, QStringLiteral("select count(*) from sqlite_master"), config);
            runPragma(adoc, QStringLiteral("PRAGMA journal_mode=WAL"), config);
            runPragma(adoc, QStringLiteral("PRAGMA synchronous=NORMAL"), config);
            runPragma(adoc, QStringLiteral("PRAGMA foreign_keys=ON"), config);
        } else {
            // Both in one round trip; lock_timeout (milliseconds) bounds every lock
            // wait, the writer lock included.
            runPragma(adoc, QStringLiteral("SET client_min_messages TO warning; SET lock_timeout TO %1").arg(config.lockWaitMs), config);
        }
    } catch (...) {
        adoc.close();
        adoc = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw;
    }
    // Made after open, so these queries belong to the working connection.
    qtemp = QSqlQuery(adoc);
    qtemp1 = QSqlQuery(adoc);
}

Tdm::~Tdm()
{
    disconnect();
    // Clears the global when it points here, so current() throws instead of handing out a
    // destroyed module.
    if (g_current == this)
        g_current = nullptr;
}

void Tdm::disconnect()
{
    // An empty name marks a module already disconnected, so the destructor after an explicit
    // disconnect does nothing.
    if (name_.isEmpty())
        return;
    // Everything that holds a query on the connection is released before close and removeDatabase,
    // cached statements and scratch queries included.
    attached.clear();
    statements.clear();
    qtemp = QSqlQuery();
    qtemp1 = QSqlQuery();
    adoc.close();
    adoc = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
}

Tdm& Tdm::current()
{
    if (!g_current)
        throw cs::Error(QStringLiteral("错误:数据库尚未连接"));
    return *g_current;
}

bool Tdm::hasCurrent() { return g_current != nullptr; }

void Tdm::setCurrent(Tdm* dm) { g_current = dm; }
