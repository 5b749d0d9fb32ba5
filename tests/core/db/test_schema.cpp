// Creating, upgrading and refusing company databases.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/base/Errors.h"
#include "support/CompanyDb.h"

#include <QFile>
#include <QTemporaryDir>

using namespace cs::test;

class SchemaTest : public CompanyTest {};

TEST_P(SchemaTest, MigrateIsIdempotentAndRecordsTheVersion)
{
    // The fixture's database already reports the latest version, so the Migrate call below has
    // nothing to apply and must still return that version.
    EXPECT_EQ(cs::SchemaVersion(dm()), cs::LatestSchemaVersion());
    EXPECT_EQ(cs::Migrate(dm()), cs::LatestSchemaVersion());
    // sys_schema is expected to hold one row per migration, so a second Migrate that recorded a
    // step again would push the count past the number of migrations.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from sys_schema")).toInt(), int(cs::Migrations().size()));
    EXPECT_GT(cs::Scalar(dm(), QStringLiteral("select count(*) from RS_HZZD")).toInt(), 20000);
}

TEST_P(SchemaTest, ANewerDatabaseIsRefused)
{
    // A version row one above the latest makes the database look newer than the program, and
    // Migrate must refuse it with the message checked below.
    cs::Exec(dm(), QStringLiteral("insert into sys_schema (version, name) values (?, 'future')"), {cs::LatestSchemaVersion() + 1});
    try {
        cs::Migrate(dm());
        FAIL();
    } catch (const cs::Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("高于本程序支持的版本"))) << e.what();
    }
}

CS_ON_EVERY_BACKEND(SchemaTest);

TEST(SchemaOpen, AFileThatIsNotADatabaseIsLeftAlone)
{
    QTemporaryDir dir;
    cs::ConnectionConfig c;
    c.file = dir.filePath(QStringLiteral("company.db"));
    {
        QFile f(c.file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' make a file that exists but holds no database; the end of the test
        // checks byte for byte that the failed open did not rewrite it.
        f.write(QByteArray(4096, 'x'));
    }
    try {
        cs::OpenCompany(c, QStringLiteral("bad"));
        FAIL();
    } catch (const cs::Error& e) {
        EXPECT_TRUE(e.text().contains(c.file)) << e.what();
    }
    QFile f(c.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
}

TEST(SchemaOpen, ANewSqliteCompanyIsCreatedWhole)
{
    QTemporaryDir dir;
    cs::ConnectionConfig c;
    c.file = dir.filePath(QStringLiteral("company.db"));
    auto dm = cs::OpenCompany(c, QStringLiteral("fresh"));
    EXPECT_EQ(cs::SchemaVersion(*dm), cs::LatestSchemaVersion());
    EXPECT_EQ(cs::Scalar(*dm, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

TEST(SchemaOpen, AMissingFolderGivesAMessageAndNoFile)
{
    QTemporaryDir dir;
    cs::ConnectionConfig c;
    // None of these folders exist under the temporary directory, so the open must fail without
    // creating the file.
    c.file = dir.filePath(QStringLiteral("no/such/folder/company.db"));
    EXPECT_THROW(cs::OpenCompany(c, QStringLiteral("nofolder")), cs::Error);
    EXPECT_FALSE(QFile::exists(c.file));
}

TEST(SchemaOpen, AnUnreachableServerIsNamedInTheMessage)
{
    cs::ConnectionConfig c;
    c.backend = cs::Backend::Postgres;
    c.server = QStringLiteral("127.0.0.1");
    c.port = 1; // nothing listens there
    c.database = QStringLiteral("shop");
    c.user = QStringLiteral("nobody");
    try {
        cs::OpenCompany(c, QStringLiteral("unreachable"));
        FAIL();
    } catch (const cs::Error& e) {
        // The message starts with server:port/database, the same form describe() gives for a
        // PostgreSQL config.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("无法连接数据库 127.0.0.1:1/shop"))) << e.what();
    }
}

TEST(ConnectionUrls, ParsedOrRefused)
{
    cs::ConnectionConfig c;
    QString err;
    ASSERT_TRUE(cs::ConnectionFromUrl(QStringLiteral("postgresql://clerk@db.local:5433/shop"), &c, &err));
    EXPECT_EQ(c.backend, cs::Backend::Postgres);
    EXPECT_EQ(c.server, QStringLiteral("db.local"));
    EXPECT_EQ(c.port, 5433);
    EXPECT_EQ(c.database, QStringLiteral("shop"));
    EXPECT_EQ(c.user, QStringLiteral("clerk"));
    ASSERT_TRUE(cs::ConnectionFromUrl(QStringLiteral("sqlite:/tmp/x/company.db"), &c, &err));
    EXPECT_EQ(c.backend, cs::Backend::Sqlite);
    EXPECT_EQ(c.file, QStringLiteral("/tmp/x/company.db"));
    // Refused in turn: an unsupported scheme, a PostgreSQL URL with no database, a sqlite URL with
    // no path, and a bare file name with no scheme.
    for (const char* bad : {"mysql://x/y", "postgresql://host/", "sqlite:", "company.db"})
        EXPECT_FALSE(cs::ConnectionFromUrl(QString::fromLatin1(bad), &c, &err)) << bad;
}

TEST(ConnectionIni, DefaultsToTheEmbeddedCompany)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("sysfile.ini"));
    // The ini file does not exist yet, so the config falls back to SQLite with company.db in the
    // ini file's folder.
    cs::ConnectionConfig c = cs::ConnectionFromIni(ini);
    EXPECT_EQ(c.backend, cs::Backend::Sqlite);
    EXPECT_EQ(c.file, dir.path() + QStringLiteral("/company.db"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Keys under [system] switch to PostgreSQL; with no password key the password stays empty.
    f.write("[system]\nbackend=postgresql\nserver=10.0.0.5\nport=6543\ndatabase=shop\nuser=clerk\n");
    f.close();
    c = cs::ConnectionFromIni(ini);
    EXPECT_EQ(c.backend, cs::Backend::Postgres);
    EXPECT_EQ(c.describe(), QStringLiteral("10.0.0.5:6543/shop (PostgreSQL)"));
    EXPECT_EQ(c.user, QStringLiteral("clerk"));
    EXPECT_TRUE(c.password.isEmpty());
}
