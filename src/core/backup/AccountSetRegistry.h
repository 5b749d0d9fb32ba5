#pragma once
// The registry of archived account sets: table QPCWZT, one row per database
// that a year-end made (dbname, fullname = the account-set name the user
// typed). It lives outside every company database: in the server's
// maintenance database "postgres" for a PostgreSQL company, in
// account_sets.db beside the company file for SQLite. The table is created
// when missing. Nothing else in the program reads it.
#include "core/db/ConnectionConfig.h"

#include <QString>
#include <memory>

class Tdm;

namespace cs {

class AccountSetRegistry {
public:
    // Opens (and if need be creates) the registry of the company's server or folder. Throws Error.
    explicit AccountSetRegistry(const ConnectionConfig& company);
    ~AccountSetRegistry();

    bool contains(const QString& dbname);
    void add(const QString& dbname, const QString& fullname);

    // The connection the registry is read through; on PostgreSQL also where
    // databases are created and dropped (outside any company database).
    Tdm& connection() { return *dm_; }

    // Where the registry of a company lives.
    static ConnectionConfig Location(const ConnectionConfig& company);

private:
    std::unique_ptr<Tdm> dm_;
};

} // namespace cs
