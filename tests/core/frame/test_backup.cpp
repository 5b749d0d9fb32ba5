// Backup and restore of a whole company: a restore brings back exactly what
// was backed up; a file that cannot be restored is refused with the company
// left as it was; the automatic backup before a restore and its question.
#include "test_backup_company.h"

#include "db/Schema.h"
#include "frame/Backup.h"
#include "support/ErrorText.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QFileInfo>

using namespace cs::test;

// An empty subclass of BackupTest, so these parameterized tests get their own suite name while
// sharing its company, temporary folder and connections.
class BackupRestoreTest : public BackupTest {};

TEST_P(BackupRestoreTest, RestoreBringsBackTheCompanyAsBackedUp)
{
    // The company as it stands before the backup; every later comparison is against this state.
    const CompanyState backedUp = Snapshot(dm());
    const QString path = file(QStringLiteral("company.bak"));
    cs::BackupCompany(dm(), path);

    // Rows changed, removed and added, and a table the backup does not know.
    cs::Exec(dm(), QStringLiteral("update jc_wpinfo set wp_mc = 'changed'"));
    // Removes every unit row with id above 5, so the restore must bring back deleted rows, not
    // only undo edits.
    cs::Exec(dm(), QStringLiteral("delete from jc_dwinfo where id > 5"));
    cs::Exec(dm(), QStringLiteral("insert into jc_ckinfo (ID, CK_MC, CK_NO) values (99, 'new', '099')"));
    // A table created after the backup, which the backup file knows nothing about.
    cs::Exec(dm(), QStringLiteral("create table after_backup (x integer)"));
    // Makes sure the edits really changed what Snapshot sees; otherwise the equality after the
    // restore would prove nothing.
    ASSERT_NE(Snapshot(dm()), backedUp);

    // The restore reports what the file held; its schema version must be the latest, since the
    // file was written by this program a moment ago.
    const cs::BackupFileListing listing = cs::RestoreCompany(dm(), path);
    EXPECT_EQ(listing.schemaVersion, cs::LatestSchemaVersion());
    // Equal snapshots mean the changed, deleted and inserted rows are all undone, as far as
    // Snapshot looks.
    EXPECT_EQ(Snapshot(dm()), backedUp);

    // Another client sees the restored company.
    auto other = openSecondConnection(QStringLiteral("other_client"));
    // A fresh connection must see the same state, so the restore is in the database itself and not
    // only in what dm() holds.
    EXPECT_EQ(Snapshot(*other), backedUp);
}

TEST_P(BackupRestoreTest, ABackupReplacesAnOldFileOnlyWhenItIsWhole)
{
    const QString path = file(QStringLiteral("old.bak"));
    {
        // Stands in for an earlier backup: a few bytes of plain text that a real backup will
        // replace.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older backup");
    }
    // A directory that does not exist: nothing is written, the old file stays.
    EXPECT_NE(ErrorOf([&] { cs::BackupCompany(dm(), file(QStringLiteral("missing/x.bak"))); }), QString());
    // Writing over the existing file succeeds, and the file then reads back as a backup of the
    // latest schema.
    cs::BackupCompany(dm(), path);
    EXPECT_EQ(cs::BackupFileList(backend(), path).schemaVersion, cs::LatestSchemaVersion());
    // The only file left is old.bak, so the failed attempt and the successful write leave no
    // temporary or partial file behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.bak")}) << "no partial file left";
}

TEST_P(BackupRestoreTest, AFileThatCannotBeRestoredIsRefusedAndTheCompanyStays)
{
    const QString good = file(QStringLiteral("good.bak"));
    cs::BackupCompany(dm(), good);

    // One way a restore can fail: how to build the file, and a part of the text the refusal must
    // contain.
    struct Case {
        const char* name;
        std::function<QString()> make; // the file to restore
        const char* message;           // a part of the refusal
    };
    // Each make runs inside the loop, after the good backup exists, so "damaged" can copy it and
    // "newer" can back up a changed company.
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
             DamageMiddle(p);
             return p;
         },
         "已损坏"},
        {"another program's SQLite file",
         [&] {
             const QString p = file(QStringLiteral("foreign.db"));
             {
                 cs::ConnectionConfig c;
                 c.file = p;
                 // A database file that holds only a sys_schema table, opened through its own Tdm
                 // and closed at the end of the block so the file is complete before it is
                 // restored.
                 Tdm foreign(c, QStringLiteral("foreign"));
                 cs::Exec(foreign, QStringLiteral("create table sys_schema (version integer)"));
             }
             return p;
         },
         backend() == cs::Backend::Sqlite ? "不是本程序的公司数据库备份" : "是 SQLite 公司数据库的备份"},
        {"from a newer program",
         [&] {
             const QString p = file(QStringLiteral("newer.bak"));
             // A row with version 999 makes the backup record a version above the latest; it is
             // deleted straight after, so the live company stays as it was.
             cs::Exec(dm(), QStringLiteral("insert into sys_schema (version, name) values (999, 'later')"));
             cs::BackupCompany(dm(), p);
             cs::Exec(dm(), QStringLiteral("delete from sys_schema where version = 999"));
             return p;
         },
         "高于本程序支持的版本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        // Changes the company after every backup, so a restore that went through would show up as
        // a different snapshot.
        cs::Exec(dm(), QStringLiteral("update jc_wpinfo set wp_mc = 'after the backup'"));
        const CompanyState before = Snapshot(dm());
        QString refusal;
        // Only BackupFileRejected is caught; if nothing is thrown, refusal stays empty and the
        // contains check fails.
        try {
            cs::RestoreCompany(dm(), path);
        } catch (const cs::BackupFileRejected& e) {
            refusal = e.text();
        }
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.message))) << refusal.toStdString();
        // The refusal must come before anything is touched: the company matches its state just
        // before the attempt.
        EXPECT_EQ(Snapshot(dm()), before);
    }
}

TEST_P(BackupRestoreTest, TheAutomaticBackupAsksBeforeReplacingAFile)
{
    QTemporaryDir home;
    // The home folder is moved to a temporary one, so the automatic backup writes under it; the
    // old value is put back at the end.
    const QByteArray oldHome = qgetenv("CANGSHU_HOME");
    qputenv("CANGSHU_HOME", home.path().toUtf8());
    const QDateTime at(QDate(2024, 1, 5), QTime(9, 3, 0));
    const QString path = cs::AutoBackupPath(dm().config(), at);
    // The name is the company database name followed by year, month, day, hour, minute and second
    // without padding: 2024, 1, 5, 9, 3, 0 gives 202415930.
    EXPECT_EQ(QFileInfo(path).fileName(), cs::CompanyDatabaseName(dm().config()) + QStringLiteral("202415930"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(home.path()).absoluteFilePath(QStringLiteral("backup")));

    // The first backup of that moment asks nothing.
    {
        MessageRecorder messages;
        // No file exists yet for this moment, so the backup is written without a question and ends
        // with one information message.
        const cs::AutoBackupOutcome first = cs::AutoBackup(dm(), at);
        EXPECT_EQ(first.result, cs::AutoBackupResult::Written);
        EXPECT_EQ(first.path, path);
        EXPECT_TRUE(messages.questions.isEmpty());
        EXPECT_EQ(messages.infos, QStringList{QStringLiteral("备份完成!!!")});
        EXPECT_FALSE(messages.waitOpen);
    }
    // An empty file marks what is there, so the cases can tell whether the next backup replaced
    // it.
    QFile(path).resize(0); // tells an old file from a new backup

    struct Case {
        bool yes;
        cs::AutoBackupResult result;
        qint64 size; // -1: a whole backup
    };
    // The No case must leave the file at size 0; the Yes case must write a whole backup over it.
    for (const Case& c : {Case{false, cs::AutoBackupResult::Declined, 0}, Case{true, cs::AutoBackupResult::Written, -1}}) {
        SCOPED_TRACE(c.yes ? "Yes" : "No");
        MessageRecorder messages;
        // The recorder answers the overwrite question with this case's choice.
        messages.answers = {c.yes};
        EXPECT_EQ(cs::AutoBackup(dm(), at).result, c.result);
        EXPECT_EQ(messages.questions, QStringList{QStringLiteral("文件已经存在，是否覆盖？")});
        if (c.size == 0) {
            // After No the file is still the empty marker and no wait window was opened, so no
            // backup was started.
            EXPECT_EQ(QFileInfo(path).size(), 0) << "No must leave the file untouched";
            EXPECT_TRUE(messages.waits.isEmpty());
        } else {
            EXPECT_EQ(cs::BackupFileList(backend(), path).schemaVersion, cs::LatestSchemaVersion());
        }
    }
    // Puts back the home folder read at the start, so later tests do not write under this
    // temporary one.
    qputenv("CANGSHU_HOME", oldHome);
}

// TEST_P tests run only once they are instantiated; this does that for the fixture, with backend()
// giving the backend of each run.
CS_ON_EVERY_BACKEND(BackupRestoreTest);
