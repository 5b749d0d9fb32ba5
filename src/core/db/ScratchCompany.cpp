/*
 * Makes a throwaway company database migrated to a given version, so its objects can serve as the
 * expected schema. On SQLite it lives in memory; on PostgreSQL it is a new database created on the
 * company's server and dropped when the object is destroyed. Creating and dropping run over short
 * admin connections that use the company's own settings.
 */
#include "core/db/ScratchCompany.h"

#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <atomic>

namespace cs {
namespace {

// One counter, shared by connection names and database names, so neither repeats within the
// process.
std::atomic<int> g_scratch{0};

QString connectionName() { return QStringLiteral("cs_scratch_%1").arg(++g_scratch); }

// create/drop database cannot run in a transaction: a short connection of
// its own, never the company's.
void serverExec(const ConnectionConfig& server, const QString& sql)
{
    // The admin connection uses `server` unchanged and is closed and removed when `admin` goes out
    // of scope.
    Tdm admin(server, connectionName());
    Exec(admin, sql);
}

} // namespace

ScratchCompany::ScratchCompany(const ConnectionConfig& server, int version) : server_(server)
{
    // Every setting but the file or database name is carried over: server, port, user, password
    // and lock wait.
    config_ = server;
    if (server.backend == Backend::Sqlite) {
        // An in-memory SQLite database belongs to its one connection and disappears with it, so
        // nothing needs dropping.
        config_.file = QStringLiteral(":memory:");
    } else {
        // Unique per process and moment; the name is ours, never the user's.
        config_.database = QStringLiteral("cs_scratch_%1_%2_%3")
                               .arg(QCoreApplication::applicationPid())
                               .arg(g_scratch.load())
                               .arg(QRandomGenerator::global()->bounded(1000000));
        try {
            serverExec(server_, QStringLiteral("create database %1 template template0").arg(config_.database));
        } catch (const Error& e) {
            throw Error(QStringLiteral("无法在服务器 %1 上创建临时数据库来核对数据库对象（连接的角色需要 CREATEDB 权限）：%2")
                            .arg(server.describe(), e.text()));
        }
    }
    try {
        dm_ = std::make_unique<Tdm>(config_, connectionName());
        MigrateTo(*dm_, version);
    } catch (...) {
        // The connection is closed first, because PostgreSQL refuses to drop a database that still
        // has a session open.
        dm_.reset();
        if (server.backend == Backend::Postgres)
            serverExec(server_, QStringLiteral("drop database if exists %1").arg(config_.database));
        throw;
    }
}

ScratchCompany::~ScratchCompany()
{
    // Released before the drop for the same reason. Any failure to drop is swallowed, because a
    // destructor must not throw.
    dm_.reset();
    if (config_.backend == Backend::Postgres) {
        try {
            serverExec(server_, QStringLiteral("drop database if exists %1 with (force)").arg(config_.database));
        } catch (...) {}
    }
}

} // namespace cs
