// Year-end: the backup restored as a new database, entered in the registry,
// and the refusals that leave everything as it was.
#include "test_backup_company.h"

#include "core/backup/AccountSetRegistry.h"
#include "core/backup/Backup.h"
#include "core/backup/YearEnd.h"
#include "support/ErrorText.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace cs::test;

// Runs the year-end archive tests on each backend. Every name handed out by newName is kept in
// made_, so TearDown can remove each archive even when a test stops part way.
class YearEndTest : public BackupTest {
protected:
    void TearDown() override
    {
        // Clean-up only runs when dm_ is set. The registry and the archives live outside the test
        // company, so removing the company alone would leave them behind.
        if (dm_) {
            // The server's registry and databases outlive the test company.
            cs::AccountSetRegistry registry(config_);
            for (const QString& name : made_) {
                // Runs for every remembered name, including names that were never registered. In
                // that case the delete matches no row and changes nothing.
                cs::Exec(registry.connection(), QStringLiteral("delete from QPCWZT where dbname = ?"), {name});
                if (backend() == cs::Backend::Postgres)
                    cs::Exec(registry.connection(), QStringLiteral("drop database if exists \"%1\"").arg(name));
                else
                    for (const char* suffix : {"", "-wal", "-shm"})
                        QFile::remove(cs::ArchiveDatabaseFile(config_, name) + QString::fromLatin1(suffix));
            }
        }
        // Runs after the archives are removed, so the base class's own clean-up comes last.
        BackupTest::TearDown();
    }
    // A database name no other test or run uses.
    QString newName()
    {
        // serial is static, so it is shared by every test in the process. Together with the pid it
        // gives names such as cs_ye_4321_1 and cs_ye_4321_2, which differ across tests and across
        // concurrent runs.
        static int serial = 0;
        made_ << QStringLiteral("cs_ye_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        return made_.last();
    }
    cs::ConnectionConfig archiveConfig(const QString& name) const
    {
        // Starts from the company's own settings so everything else carries over. Only the file
        // (SQLite) or the database name (any other backend) is pointed at the archive.
        cs::ConnectionConfig c = config_;
        if (backend() == cs::Backend::Sqlite)
            c.file = cs::ArchiveDatabaseFile(config_, name);
        else
            c.database = name;
        return c;
    }
    bool archiveExists(const QString& name)
    {
        if (backend() == cs::Backend::Sqlite)
            return QFileInfo::exists(cs::ArchiveDatabaseFile(config_, name));
        // Any backend other than SQLite is checked through pg_database, where a count above zero
        // means the archive database exists.
        return cs::Scalar(dm(), QStringLiteral("select count(*) from pg_database where datname = ?"), {name}).toInt() > 0;
    }
    QString backup()
    {
        const QString path = file(QStringLiteral("year.bak"));
        // BackupCompany writes the current company to path, and the archive is restored from that
        // file.
        cs::BackupCompany(dm(), path);
        return path;
    }

    QStringList made_;
};

TEST_P(YearEndTest, TheArchiveIsTheBackupUnderTheNewNameAndIsRegistered)
{
    const QString path = backup();
    // Taken after the backup. The archive must equal this snapshot, and so must the company once
    // the archive has been made.
    const CompanyState company = Snapshot(dm());
    const QString name = newName();
    cs::CreateYearEndArchive(dm(), path, name, QStringLiteral("2024年账套"));

    if (backend() == cs::Backend::Sqlite) {
        // On SQLite the archive file carries the database name plus ".db".
        EXPECT_EQ(QFileInfo(cs::ArchiveDatabaseFile(config_, name)).fileName(), name + QStringLiteral(".db"));
    }
    {
        // Scoped so the archive's Tdm lives only for the comparison.
        Tdm archive(archiveConfig(name), QStringLiteral("archive"));
        EXPECT_EQ(Snapshot(archive), company);
    }
    cs::AccountSetRegistry registry(config_);
    // The registry row is keyed by dbname and carries the full name given to CreateYearEndArchive.
    EXPECT_EQ(cs::Scalar(registry.connection(), QStringLiteral("select fullname from QPCWZT where dbname = ?"), {name}).toString(),
              QStringLiteral("2024年账套"));
    EXPECT_EQ(Snapshot(dm()), company) << "the company itself is not changed";
}

TEST_P(YearEndTest, RefusalsChangeNothing)
{
    const QString path = backup();
    const QString damaged = file(QStringLiteral("damaged.bak"));
    // The damaged case needs a backup that fails to restore. A copy is damaged, so the good file
    // stays usable for the other cases.
    QFile::copy(path, damaged);
    DamageMiddle(damaged);

    // setUp runs just before each attempt, so any registration it makes already counts in the
    // recorded before-state.
    struct Case {
        const char* name;
        std::function<QString()> setUp; // gives the new name
        QString backupFile;
        QString message; // a part of the refusal
    };
    const std::vector<Case> cases = {
        {"the company's own database", [&] { return cs::CompanyDatabaseName(config_); }, path,
         QStringLiteral("数据库已经存在，故不能再次创建")},
        {"registered, its database gone",
         [&] {
             const QString n = newName();
             cs::AccountSetRegistry(config_).add(n, QStringLiteral("旧账套"));
             return n;
         },
         path, QStringLiteral("新创建的数据库名已经存在，故不能删除")},
        {"not a database name", [&] { return QStringLiteral("a\";drop"); }, path, QStringLiteral("只能由字母、数字和下划线组成")},
        {"empty name", [&] { return QString(); }, path, QStringLiteral("请输入数据库名称")},
        {"damaged backup", [&] { return newName(); }, damaged, QStringLiteral("已损坏")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = c.setUp();
        // Existence is probed only for a non-empty name. The empty-name case is recorded as not
        // existing.
        const bool existed = !name.isEmpty() && archiveExists(name);
        const bool registered = cs::AccountSetRegistry(config_).contains(name);
        const QString refusal = ErrorOf([&] { cs::CreateYearEndArchive(dm(), c.backupFile, name, QStringLiteral("新账套")); });
        EXPECT_TRUE(refusal.contains(c.message)) << refusal.toStdString();
        // Disk and server existence is compared only for names that can be probed: not empty and
        // without a double quote.
        if (!name.isEmpty() && !name.contains(QLatin1Char('"'))) {
            EXPECT_EQ(archiveExists(name), existed);
        }
        // The registry is compared for every name. A refusal must neither add a row nor remove
        // one, for example the row of the registered name whose database is gone.
        EXPECT_EQ(cs::AccountSetRegistry(config_).contains(name), registered);
    }
}

CS_ON_EVERY_BACKEND(YearEndTest);
