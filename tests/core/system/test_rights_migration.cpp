// A company is as complete in rights whatever its age: one made when the
// operator tables arrived and upgraded since holds the same right catalogue
// and the same administrator grants as a new one, and both hold every code
// the program knows, the administrator granted each.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/entities/RightCatalogue.h"
#include "support/CompanyDb.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cs::test;

namespace {

constexpr int kOperatorTablesVersion = 5;

struct RightRows {
    QStringList catalogue; // code|module|description|document type
    QStringList granted;   // the administrator's rows: code|module|description|state|document type
};

QStringList sortedRows(Tdm& dm, const QString& sql)
{
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    cs::Exec(q, sql);
    QStringList rows;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << q.value(i).toString().trimmed();
        rows << fields.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

RightRows rightRows(const cs::ConnectionConfig& config, const QString& connection)
{
    Tdm dm(config, connection);
    return {sortedRows(dm, QStringLiteral("select qxmc, mkmc, zymc, djlx from sys_qxb")),
            sortedRows(dm, QStringLiteral("select qxmc, mk, zymc, qxzt, djlx from SYS_CZYQXB"
                                          " where ryid = (select autoid from kh_yhyinfo where kh_no = '00')"))};
}

RightRows knownRows()
{
    RightRows known;
    for (const cs::RightCode& r : cs::KnownRights()) {
        const QString row = QString::fromLatin1(r.code) + QLatin1Char('|') + QString::fromUtf8(r.module) + QLatin1Char('|')
            + QString::fromUtf8(r.description) + QLatin1Char('|');
        known.catalogue << row + QString::number(r.documentType);
        known.granted << row + QStringLiteral("1|") + QString::number(r.documentType);
    }
    known.catalogue.sort();
    known.granted.sort();
    return known;
}

} // namespace

class RightsMigrationTest : public ::testing::TestWithParam<cs::Backend> {
protected:
    void TearDown() override
    {
        for (const cs::ConnectionConfig* config : {&upgraded_, &fresh_})
            if (!config->file.isEmpty() || !config->database.isEmpty())
                DropCompanyDatabase(*config);
    }
    cs::ConnectionConfig upgraded_, fresh_;
};

TEST_P(RightsMigrationTest, AnUpgradedCompanyHoldsTheRightsOfANewOne)
{
    if (GetParam() == cs::Backend::Postgres && qEnvironmentVariableIsEmpty("CANGSHU_TEST_PG"))
        GTEST_FAIL() << "PostgreSQL was asked for but CANGSHU_TEST_PG is not set";
    upgraded_ = NewCompanyDatabaseAt(GetParam(), kOperatorTablesVersion);
    {
        Tdm dm(upgraded_, QStringLiteral("rights_upgraded"));
        ASSERT_EQ(cs::Migrate(dm), cs::LatestSchemaVersion());
    }
    fresh_ = NewCompanyDatabase(GetParam());

    const RightRows upgraded = rightRows(upgraded_, QStringLiteral("rights_upgraded_read"));
    const RightRows fresh = rightRows(fresh_, QStringLiteral("rights_fresh_read"));
    const RightRows known = knownRows();
    EXPECT_EQ(upgraded.catalogue, fresh.catalogue);
    EXPECT_EQ(upgraded.granted, fresh.granted);
    // A code the program checks but no migration writes is missing from both.
    EXPECT_EQ(fresh.catalogue, known.catalogue);
    EXPECT_EQ(fresh.granted, known.granted);
}

CS_ON_EVERY_BACKEND(RightsMigrationTest);
