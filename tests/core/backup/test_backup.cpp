// Backup and restore of a whole company: a restore brings back exactly what
// was backed up; a file that cannot be restored is refused with the company
// left as it was; the automatic backup before a restore and its question.
#include "test_backup_company.h"

#include "core/backup/Backup.h"
#include "core/db/Schema.h"
#include "core/db/SchemaObjects.h"
#include "support/ErrorText.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <unistd.h>

using namespace cs::test;

// Runs on every backend through CS_ON_EVERY_BACKEND below and adds nothing to BackupTest, so each
// test gets the demo company and a fresh temporary folder of its own.
class BackupRestoreTest : public BackupTest {};

namespace {

// Statements that drop every table and view of the company but `keep`.
QStringList DropAllBut(Tdm& dm, const QStringList& keep)
{
    // SQLite has its foreign-key checks switched off around the drops, so a table other tables
    // reference can still be dropped; PostgreSQL gets " cascade" on each drop instead.
    const bool sqlite = dm.backend() == cs::Backend::Sqlite;
    QStringList drops;
    if (sqlite)
        drops << QStringLiteral("pragma foreign_keys = off");
    // Views are listed before tables, so the drops remove the views before the tables under them.
    for (const char* kind : {"view", "table"}) {
        QSqlQuery q(dm.adoc);
        // The kind is bound as a parameter. On PostgreSQL the case turns 'view' into 'VIEW' and
        // 'table' into 'BASE TABLE', the names information_schema uses. On SQLite its internal
        // sqlite_ objects are skipped, and the escape makes the underscore literal rather than a
        // wildcard.
        cs::Exec(q,
                 sqlite ? QStringLiteral("select name from sqlite_master where type = ? and name not like 'sqlite\\_%' escape '\\'")
                        : QStringLiteral("select table_name from information_schema.tables where table_schema = 'public'"
                                         " and table_type = case when ? = 'view' then 'VIEW' else 'BASE TABLE' end"),
                 {QString::fromLatin1(kind)});
        // Names in `keep` match without regard to case.
        while (q.next())
            if (!keep.contains(q.value(0).toString(), Qt::CaseInsensitive))
                drops << QStringLiteral("drop %1 if exists \"%2\"%3")
                             .arg(QString::fromLatin1(kind), q.value(0).toString(), sqlite ? QString() : QStringLiteral(" cascade"));
    }
    if (sqlite)
        drops << QStringLiteral("pragma foreign_keys = on");
    // The statements are only returned, not run; the caller runs them before taking its backup.
    return drops;
}

} // namespace

TEST_P(BackupRestoreTest, RestoreBringsBackTheCompanyAsBackedUp)
{
    // The state the restore has to bring back, table by table, including the rows each table
    // holds.
    const CompanyState backedUp = Snapshot(dm());
    const QString path = file(QStringLiteral("company.bak"));
    cs::BackupCompany(dm(), path);

    // Rows changed, removed and added, and a table the backup does not know.
    cs::Exec(dm(), QStringLiteral("update jc_wpinfo set wp_mc = 'changed'"));
    cs::Exec(dm(), QStringLiteral("delete from jc_dwinfo where id > 5"));
    cs::Exec(dm(), QStringLiteral("insert into jc_ckinfo (ID, CK_MC, CK_NO) values (99, 'new', '099')"));
    cs::Exec(dm(), QStringLiteral("create table after_backup (x integer)"));
    // If the changes left the picture equal, the final comparison would prove nothing.
    ASSERT_NE(Snapshot(dm()), backedUp);

    // The listing reports the schema version stored in the backup; the demo company is at the
    // latest one.
    const cs::BackupFileListing listing = cs::RestoreCompany(dm(), path);
    EXPECT_EQ(listing.schemaVersion, cs::LatestSchemaVersion());
    // Snapshot covers every table and view, so after_backup must be gone, the deleted rows back
    // and the added row removed.
    EXPECT_EQ(Snapshot(dm()), backedUp);
    EXPECT_EQ(cs::SchemaObjectProblems(dm()), QStringList()) << "the objects restored are ours";

    // Another client sees the restored company.
    auto other = openSecondConnection(QStringLiteral("other_client"));
    // A second connection shows that the restore is not visible only inside dm's own session.
    EXPECT_EQ(Snapshot(*other), backedUp);
}

TEST_P(BackupRestoreTest, ABackupReplacesAnOldFileOnlyWhenItIsWhole)
{
    const QString path = file(QStringLiteral("old.bak"));
    {
        // Arbitrary bytes standing for an earlier backup at the target path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older backup");
    }
    // A directory that does not exist: nothing is written, the old file stays.
    EXPECT_NE(ErrorOf([&] { cs::BackupCompany(dm(), file(QStringLiteral("missing/x.bak"))); }), QString());
    // This backup replaces it; reading its listing succeeds only if the new file is a complete
    // backup.
    cs::BackupCompany(dm(), path);
    EXPECT_EQ(cs::BackupFileList(backend(), path).schemaVersion, cs::LatestSchemaVersion());
    // Only old.bak is left: the failed attempt wrote nothing, and the successful one left no
    // temporary file beside its target.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.bak")}) << "no partial file left";
}

TEST_P(BackupRestoreTest, AFileThatCannotBeRestoredIsRefusedAndTheCompanyStays)
{
    // cutDown restores this backup after each cut-down backup, so every case starts from the same
    // whole company.
    const QString good = file(QStringLiteral("good.bak"));
    cs::BackupCompany(dm(), good);
    // A backup of the company cut down by `statements`; the company is whole again afterwards.
    auto cutDown = [&](const char* name, const QStringList& statements) {
        const QString p = file(QString::fromLatin1(name));
        for (const QString& sql : statements)
            cs::Exec(dm(), sql);
        cs::BackupCompany(dm(), p);
        cs::RestoreCompany(dm(), good);
        return p;
    };

    struct Case {
        const char* name;
        std::function<QString()> make; // the file to restore
        const char* message;           // a part of the refusal
    };
    // Each case builds its file lazily inside the loop, after the earlier cases have finished.
    const std::vector<Case> cases = {
        {"missing", [&] { return file(QStringLiteral("nothing.bak")); }, "文件不存在！"},
        {"text file",
         [&] {
             QFile f(file(QStringLiteral("notes.txt")));
             f.open(QIODevice::WriteOnly);
             f.write("not a backup at all\n");
             return f.fileName();
         },
         "不是本程序的备份文件"},
        {"damaged",
         [&] {
             const QString p = file(QStringLiteral("damaged.bak"));
             QFile::copy(good, p);
             // DamageMiddle writes min(size/4, 64 KiB) bytes from the midpoint; a 1 MiB backup
             // gets 64 KiB overwritten from offset 512 KiB.
             DamageMiddle(p);
             return p;
         },
         "已损坏"},
        {"another program's SQLite file",
         [&] {
             // The braces close the foreign connection before the file is handed to the restore.
             const QString p = file(QStringLiteral("foreign.db"));
             {
                 cs::ConnectionConfig c;
                 c.file = p;
                 Tdm foreign(c, QStringLiteral("foreign"));
                 cs::Exec(foreign, QStringLiteral("create table sys_schema (version integer)"));
             }
             return p;
         },
         backend() == cs::Backend::Sqlite ? "不是本程序的公司数据库备份" : "是 SQLite 公司数据库的备份"},
        {"from a newer program",
         [&] {
             const QString p = file(QStringLiteral("newer.bak"));
             // Version 999 in sys_schema makes the backup claim a newer schema. The row is deleted
             // right after the backup, so the live company stays as it was.
             cs::Exec(dm(), QStringLiteral("insert into sys_schema (version, name) values (999, 'later')"));
             cs::BackupCompany(dm(), p);
             cs::Exec(dm(), QStringLiteral("delete from sys_schema where version = 999"));
             return p;
         },
         "高于本程序支持的版本"},
        {"only the version and operators tables",
         [&] {
             // Drops everything except the schema version and operator tables.
             return cutDown("two_tables.bak", DropAllBut(dm(), {QStringLiteral("sys_schema"), QStringLiteral("kh_yhyinfo")}));
         },
         "不是完整的公司数据库"},
        {"a column missing", [&] { return cutDown("no_column.bak", {QStringLiteral("alter table jc_ckinfo drop column ck_lx")}); },
         "表 jc_ckinfo 的列 ck_lx"},
        {"a view missing", [&] { return cutDown("no_view.bak", {QStringLiteral("drop view VIEW_DDGL")}); }, "视图 view_ddgl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        // The company now differs from the good backup, so a restore that went through even in
        // part would show in ExpectRestoreRefused's comparison.
        cs::Exec(dm(), QStringLiteral("update jc_wpinfo set wp_mc = 'after the backup'"));
        ExpectRestoreRefused(dm(), path, QString::fromUtf8(c.message));
    }
}

// Backups hold the whole company: nobody but their owner may read them.
bool IsPrivate(const QString& path)
{
    const QFileDevice::Permissions others
        = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    // Owner read and write are both required, and no group or other bit may be set: mode 0600
    // passes, 0644 fails on ReadGroup.
    return (p & others) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}

TEST_P(BackupRestoreTest, TheAutomaticBackupNeverReplacesAnEarlierOne)
{
    // CANGSHU_HOME points at a temporary folder so the automatic backups land in its backup
    // subfolder; the old value is put back at the end.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("CANGSHU_HOME");
    qputenv("CANGSHU_HOME", home.path().toUtf8());
    const QString company = cs::CompanyDatabaseName(dm().config());
    // Zero-padded: 08:02:36 and 08:23:06 must not share a name.
    for (const auto& [time, name] : {std::pair{QTime(8, 2, 36), "20240105080236"}, std::pair{QTime(8, 23, 6), "20240105082306"}})
        EXPECT_EQ(cs::AutoBackupName(dm().config(), QDateTime(QDate(2024, 1, 5), time)), company + QString::fromLatin1(name));

    const QDateTime at(QDate(2024, 1, 5), QTime(9, 3, 0));
    const QString path = cs::AutoBackupPath(dm().config(), at);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(home.path()).absoluteFilePath(QStringLiteral("backup")));
    QStringList written;
    // Three backups at the same moment: the first takes the plain name, and the later ones add _2
    // and _3 instead of overwriting it.
    for (const QString& expected : {path, path + QStringLiteral("_2"), path + QStringLiteral("_3")}) {
        MessageRecorder messages;
        const cs::AutoBackupOutcome outcome = cs::AutoBackup(dm(), at);
        EXPECT_EQ(outcome.result, cs::AutoBackupResult::Written);
        EXPECT_EQ(outcome.path, expected);
        EXPECT_TRUE(messages.questions.isEmpty());
        EXPECT_EQ(messages.infos, QStringList{QStringLiteral("备份完成!!!")});
        EXPECT_FALSE(messages.waitOpen);
        EXPECT_EQ(cs::BackupFileList(backend(), outcome.path).schemaVersion, cs::LatestSchemaVersion());
        EXPECT_TRUE(IsPrivate(outcome.path)) << outcome.path.toStdString();
        if (written.isEmpty())
            QFile(path).resize(0); // an earlier copy the later ones must leave alone
        written << outcome.path;
    }
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // A backup folder that cannot be written: Failed, and no file that looks like a backup.
    QFile::setPermissions(QFileInfo(path).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(QFileInfo(path).absolutePath()).isWritable()) {
        GTEST_LOG_(INFO) << "running with rights that ignore file permissions: the failing case is skipped";
    } else {
        MessageRecorder messages;
        EXPECT_EQ(cs::AutoBackup(dm(), at.addSecs(1)).result, cs::AutoBackupResult::Failed);
        // Still the three earlier files: the failed run left nothing behind.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 3);
    }
    // Write permission comes back so QTemporaryDir can remove the folder.
    QFile::setPermissions(QFileInfo(path).absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("CANGSHU_HOME", oldHome);
}

TEST_P(BackupRestoreTest, ABackupIsReadableByItsOwnerOnly)
{
    const QString path = file(QStringLiteral("old.bak"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The existing file starts out readable by group and others; writing a backup over it must
        // take those bits away, not just leave new files private.
        old.setPermissions(old.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    const QString fresh = file(QStringLiteral("fresh.bak"));
    // Both a new path and an existing file end up private.
    for (const QString& p : {fresh, path}) {
        cs::BackupCompany(dm(), p);
        EXPECT_TRUE(IsPrivate(p)) << p.toStdString();
    }
}

CS_ON_EVERY_BACKEND(BackupRestoreTest);

// The company's own SQLite file is neither a backup target nor a source, by
// whatever name: a link to it would otherwise wait on the company's own lock.
TEST(BackupOfTheCompanyFile, IsRefusedBothWays)
{
    QTemporaryDir dir;
    // A config with only a file path opens a SQLite company.
    cs::ConnectionConfig config;
    config.file = dir.filePath(QStringLiteral("company.db"));
    auto dm = cs::OpenCompany(config, QStringLiteral("own_file"));
    cs::Exec(*dm, QStringLiteral("insert into jc_ckinfo (ID, CK_MC, CK_NO) values (7, 'kept', '007')"));
    const CompanyState before = Snapshot(*dm);
    QDir(dir.path()).mkdir(QStringLiteral("elsewhere"));
    const QString symbolic = dir.filePath(QStringLiteral("elsewhere/symbolic.bak"));
    const QString hard = dir.filePath(QStringLiteral("elsewhere/hard.bak"));
    // A symbolic link made through Qt and a hard link made with POSIX link(): both reach the
    // company file under another name.
    ASSERT_TRUE(QFile::link(config.file, symbolic));
    ASSERT_EQ(::link(QFile::encodeName(config.file).constData(), QFile::encodeName(hard).constData()), 0);
    // Includes the company file's -wal companion, which also has to be refused.
    for (const QString& path : {config.file, config.file + QStringLiteral("-wal"), symbolic, hard}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(ErrorOf([&] { cs::BackupCompany(*dm, path); }).contains(QStringLiteral("不能备份到公司数据库文件本身")));
        // Timed, because waiting on the company's own lock before refusing would take far longer.
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(ErrorOf([&] { cs::RestoreCompany(*dm, path); }).contains(QStringLiteral("不能从公司数据库文件本身恢复")));
        EXPECT_LT(clock.elapsed(), 2000) << "refused at once";
    }
    // None of the eight refused attempts changed the company.
    EXPECT_EQ(Snapshot(*dm), before);
}
