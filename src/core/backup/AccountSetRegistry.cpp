/*
 * Keeps the year-end archive registry, table QPCWZT, on a connection of its own at the place
 * Location derives from a company's config. The constructor opens it and creates the table when
 * missing; contains and add then query and insert rows keyed by dbname.
 */
#include "core/backup/AccountSetRegistry.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"

#include <QFileInfo>
#include <atomic>

namespace cs {

ConnectionConfig AccountSetRegistry::Location(const ConnectionConfig& company)
{
    ConnectionConfig c = company;
    // For a SQLite company at /data/shop.db the registry is /data/account_sets.db; any other
    // backend keeps the server and swaps in the database "postgres".
    if (company.backend == Backend::Sqlite)
        c.file = QFileInfo(company.file).absolutePath() + QStringLiteral("/account_sets.db");
    else
        c.database = QStringLiteral("postgres");
    return c;
}

AccountSetRegistry::AccountSetRegistry(const ConnectionConfig& company)
{
    static std::atomic<int> connections{0};
    // The shared counter gives each registry its own connection name (cs_registry_1,
    // cs_registry_2, …), so two registries alive at once never share one.
    dm_ = std::make_unique<Tdm>(Location(company), QStringLiteral("cs_registry_%1").arg(++connections));
    Exec(*dm_,
         QStringLiteral("create table if not exists QPCWZT (dbname varchar(128) not null primary key,"
                        " fullname varchar(200) not null default '')"));
}

AccountSetRegistry::~AccountSetRegistry() = default;

bool AccountSetRegistry::contains(const QString& dbname)
{
    return Scalar(*dm_, QStringLiteral("select count(*) from QPCWZT where dbname = ?"), {dbname}).toInt() > 0;
}

void AccountSetRegistry::add(const QString& dbname, const QString& fullname)
{
    // dbname is the primary key, so adding a name already present is rejected by the database;
    // contains tells beforehand.
    Exec(*dm_, QStringLiteral("insert into QPCWZT (dbname, fullname) values (?, ?)"), {dbname, fullname});
}

} // namespace cs
