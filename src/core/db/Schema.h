#pragma once
// Creating and upgrading the company database. The schema carries a version
// number; ordered migrations bring any older database up to the version this
// program was built with. Each migration runs in one writer transaction, so a
// failure leaves the database as it was.
#include "core/db/ConnectionConfig.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Tdm;

namespace cs {

struct Migration {
    int version;
    const char* name;
    void (*apply)(Tdm& dm);
};

// Every migration, in version order (db/migrations/Migrations.cpp).
const std::vector<Migration>& Migrations();
int LatestSchemaVersion();

// 0 for a database that holds no Cangshu schema.
int SchemaVersion(Tdm& dm);

// Brings the database to LatestSchemaVersion() and returns it. Throws
// cs::Error when a step fails or the database is newer than this program.
int Migrate(Tdm& dm);
// Brings the database up to `version` only (at most LatestSchemaVersion()):
// a scratch database shaped as a company of that version was.
int MigrateTo(Tdm& dm, int version);

// Opens the configured database, creating and upgrading its schema. A new
// SQLite file that cannot be brought up is removed again, so a failure never
// leaves a half-created company behind. Throws cs::Error.
std::unique_ptr<Tdm> OpenCompany(const ConnectionConfig& config, const QString& connectionName = QStringLiteral("adoc"));

// DDL written once for both backends; these tokens expand per backend:
//   {identity}  an integer key filled by the database
//   {blob}      binary data
QString ExpandDdl(Backend backend, const QString& ddl);
// Runs each statement after ExpandDdl.
void RunDdl(Tdm& dm, const QStringList& statements);
// (Re)creates a view with the given select.
void CreateView(Tdm& dm, const QString& name, const QString& select);

} // namespace cs
