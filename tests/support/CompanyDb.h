#pragma once
// A fresh, fully migrated company database for each test, on each backend the
// run asks for (CANGSHU_TEST_BACKENDS: "sqlite", "postgresql" or both,
// comma-separated). PostgreSQL needs CANGSHU_TEST_PG, a URL such as
// postgresql://user@127.0.0.1:5433/postgres naming a server where the user may
// create databases.
#include "core/db/ConnectionConfig.h"
#include "core/db/Tdm.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace cs::test {

std::vector<Backend> RequestedBackends();
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

// Creates a new migrated company database and returns how to reach it.
ConnectionConfig NewCompanyDatabase(Backend backend);
// Creates an empty database brought up to schema `version` only: a company as
// an older program left it, for the tests of a later migration.
ConnectionConfig NewCompanyDatabaseAt(Backend backend, int version);
// Removes a database made by NewCompanyDatabase or NewCompanyDatabaseAt (all connections closed).
void DropCompanyDatabase(const ConnectionConfig& config);

class CompanyTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    Tdm& dm() { return *dm_; }
    Backend backend() const { return GetParam(); }
    // A second connection to the same database, as another client would hold.
    std::unique_ptr<Tdm> openSecondConnection(const QString& name);
    // Creates `table` with `ddl` unless the schema has it: a stand-in with the
    // columns a check reads, for tables later parts of the schema bring.
    void ensureTable(const QString& table, const QString& ddl);

    ConnectionConfig config_;
    std::unique_ptr<Tdm> dm_;
};

} // namespace cs::test

// Runs the test suite `Suite` (derived from cs::test::CompanyTest) on every requested backend.
#define CS_ON_EVERY_BACKEND(Suite)                                                                                                         \
    INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::ValuesIn(::cs::test::RequestedBackends()), ::cs::test::BackendName)
