// "数据备份", "数据恢复" and "年结处理" as the user meets them: the file
// dialogs, the questions, wait windows and messages, the year-end dialog, and
// a refusal of each that leaves the company as it was.
#include "core/backup/AccountSetRegistry.h"
#include "core/backup/Backup.h"
#include "core/backup/YearEnd.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "support/ModalDialog.h"
#include "support/ScreenCompany.h"
#include "ui/frame/Commands.h"
#include "ui/frame/TForm1.h"
#include "ui/system/BackupCommands.h"
#include "ui/system/Tfrm_njcl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using cs::test::ScreenCompany;

class BackupScreensTest : public QObject {
    Q_OBJECT

private:
    // Opened again in init and closed in cleanup; its home directory holds the automatic backups
    // under "backup".
    ScreenCompany company;
    QTemporaryDir files;
    // The file asker installed in initTestCase returns this, so assigning it before a command
    // decides which file that command reads or writes.
    QString chosen; // what the file dialog answers

    // Changes the single warehouse row, so a later read tells whether the company was replaced
    // from a backup or left as it was.
    void renameWarehouse(const QString& name)
    {
        cs::Exec(*company.dm, QStringLiteral("update jc_ckinfo set CK_MC = ? where ID = 1"), {name});
    }
    // Reads through a second connection named "check", so the answer reflects the database that
    // config points at, not what the test's own connection holds.
    QString warehouseIn(const cs::ConnectionConfig& config)
    {
        Tdm dm(config, QStringLiteral("check"));
        return cs::Scalar(dm, QStringLiteral("select CK_MC from jc_ckinfo where ID = 1")).toString();
    }
    // Lists files only, not subdirectories, in the automatic backup folder that init empties
    // before each test.
    QStringList autoBackups() const { return QDir(company.home.filePath(QStringLiteral("backup"))).entryList(QDir::Files); }

private Q_SLOTS:
    void initTestCase()
    {
        // The home directory is set up once, before any test opens the company in it.
        company.useHome();
        QVERIFY(files.isValid());
        cs::RegisterBackupCommands();
        // The lambda ignores both arguments and reads chosen at call time, so each test's own
        // assignment takes effect without reinstalling the asker.
        cs::SetBackupFileAsker([this](QWidget*, bool) { return chosen; });
    }
    void init()
    {
        company.open(ScreenCompany::Login::Administrator);
        // A known warehouse name that the restore and year-end tests compare against.
        cs::Exec(*company.dm, QStringLiteral("insert into jc_ckinfo (ID, CK_MC, CK_NO) values (1, '总仓', '001')"));
        // Removing the folder makes autoBackups count only what the current test's commands write.
        QDir(company.home.filePath(QStringLiteral("backup"))).removeRecursively();
    }
    void cleanup() { company.close(); }

    void backupAsksBeforeReplacingAFile()
    {
        // The file is removed first, so the first backup is written without the overwrite
        // question.
        chosen = files.filePath(QStringLiteral("backup.bak"));
        QFile::remove(chosen);
        QVERIFY(cs::RunCommand(QStringLiteral("数据备份"), nullptr));
        auto& m = *company.messages;
        QCOMPARE(m.waits, QStringList{QStringLiteral("系统提示：正在备份数据,请稍候...")});
        // The wait window must be closed again once the backup ends.
        QVERIFY(!m.waitOpen);
        QCOMPARE(m.infos, QStringList{QStringLiteral("备份完成！")});
        QCOMPARE(m.captions, QStringList{QStringLiteral("提示")});
        const qint64 size = QFileInfo(chosen).size();
        QVERIFY(size > 0);

        // The same file again: No leaves it alone.
        QFile(chosen).resize(3);
        m.infos.clear();
        m.captions.clear();
        // The recorder answers the overwrite question with No.
        m.answers = {false};
        cs::RunCommand(QStringLiteral("数据备份"), nullptr);
        QCOMPARE(m.questions, QStringList{QStringLiteral("文件已经存在，是否覆盖？")});
        // Captions were cleared above, so this single caption belongs to the question.
        QCOMPARE(m.captions, QStringList{QStringLiteral("错误")});
        QVERIFY(m.infos.isEmpty());
        QCOMPARE(QFileInfo(chosen).size(), qint64(3));
    }

    void restoreReplacesTheCompanyAndEndsTheProgram()
    {
        chosen = files.filePath(QStringLiteral("restore.bak"));
        QFile::remove(chosen);
        // The backup holds 总仓, because it is taken before the rename below.
        cs::BackupCompany(*company.dm, chosen);
        renameWarehouse(QStringLiteral("改过的仓库"));

        TForm1 main;
        main.show();
        // A restore needs the main window, which it closes at the end.
        QVERIFY(cs::RunCommand(QStringLiteral("数据恢复"), &main));
        auto& m = *company.messages;
        // In order: the automatic backup of the current company, the restore itself, then the
        // instruction to restart.
        QCOMPARE(m.infos,
                 (QStringList{QStringLiteral("备份完成!!!"), QStringLiteral("恢复完成！"), QStringLiteral("请关闭程序重新启动!!!")}));
        QVERIFY(m.waits.contains(QStringLiteral("系统提示：正在恢复请稍候!!!")));
        QVERIFY(!m.waitOpen);
        QCOMPARE(autoBackups().size(), 1);
        // The program ends: the window closes and the connection is gone.
        QVERIFY(!main.isVisible());
        QVERIFY(!company.dm->adoc.isOpen());
        // Read through a new connection, since the command has closed the company's own one; 总仓
        // shows the backup's data replaced the renamed warehouse.
        QCOMPARE(warehouseIn(company.config), QStringLiteral("总仓"));
    }

    void restoreRefusesAFileOfAnotherProgram_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("message");
        // 0 for the missing file, 1 for the foreign file.
        QTest::addColumn<int>("written"); // automatic backups
        QTest::newRow("missing") << QByteArray() << QStringLiteral("文件不存在！") << 0;
        QTest::newRow("foreign") << QByteArray("name,amount\n") << QStringLiteral("不是本程序的备份文件") << 1;
    }
    void restoreRefusesAFileOfAnotherProgram()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(int, written);
        chosen = files.filePath(QStringLiteral("other.csv"));
        QFile::remove(chosen);
        // With empty content no file is created, so chosen does not exist for the "missing" row.
        if (!content.isEmpty()) {
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Renamed before the attempt, so the name still reading 现在的仓库 afterwards proves nothing
        // was restored.
        renameWarehouse(QStringLiteral("现在的仓库"));
        TForm1 main;
        main.show();
        cs::RunCommand(QStringLiteral("数据恢复"), &main);
        auto& m = *company.messages;
        // Only the last message is checked, and only by containment; QVERIFY2 prints the actual
        // text on failure.
        QVERIFY2(m.infos.last().contains(message), qPrintable(m.infos.last()));
        QCOMPARE(m.captions.last(), QStringLiteral("错误"));
        QCOMPARE(autoBackups().size(), written);
        // On a refusal the program keeps running: the window stays open and the connection stays
        // open.
        QVERIFY(main.isVisible());
        QVERIFY(company.dm->adoc.isOpen());
        QCOMPARE(warehouseIn(company.config), QStringLiteral("现在的仓库"));
    }

    void yearEndMakesTheArchive_data()
    {
        // True names the archive after the company's own database file, which the year-end refuses
        // because it exists; false uses a name built from the process id.
        QTest::addColumn<bool>("ownName"); // the company's own name is refused
        QTest::newRow("new name") << false;
        QTest::newRow("existing database") << true;
    }
    void yearEndMakesTheArchive()
    {
        QFETCH(bool, ownName);
        const QString name
            = ownName ? QFileInfo(company.config.file).completeBaseName() : QStringLiteral("ye_%1").arg(QCoreApplication::applicationPid());
        chosen = files.filePath(QStringLiteral("year.bak"));
        QFile::remove(chosen);
        QString prefilled;
        // The callback runs when the year-end dialog is shown modally inside RunCommand; it
        // records the prefilled backup path, fills in the account set and database name, and
        // accepts.
        cs::test::OnModal<Tfrm_njcl>([&](Tfrm_njcl* dialog) {
            prefilled = dialog->backupFileEdit()->text();
            dialog->accountSetEdit()->setText(QStringLiteral("2024年账套"));
            dialog->databaseEdit()->setText(name);
            dialog->okButton()->click();
        });
        cs::RunCommand(QStringLiteral("年结处理"), nullptr);
        auto& m = *company.messages;
        // The dialog's backup field is prefilled with the same path the file asker returns.
        QCOMPARE(prefilled, chosen);
        // mid(0, 2) checks the warning and the backup message without depending on what follows.
        QCOMPARE(m.infos.mid(0, 2), (QStringList{QStringLiteral("数据要进行年结操作,所有工作退出操作!!!"), QStringLiteral("备份完成！")}));
        // The path an archive database of this name has, whether or not it was created.
        const QString archive = cs::ArchiveDatabaseFile(company.config, name);
        cs::AccountSetRegistry registry(company.config);
        if (ownName) {
            QCOMPARE(m.infos.last(), QStringLiteral("数据库已经存在，故不能再次创建"));
            QCOMPARE(m.captions.last(), QStringLiteral("提示"));
            // A refused archive is not registered as an account set.
            QVERIFY(!registry.contains(name));
        } else {
            QCOMPARE(m.infos.size(), 2); // ends without a further message
            cs::ConnectionConfig archived = company.config;
            archived.file = archive;
            QCOMPARE(warehouseIn(archived), QStringLiteral("总仓"));
            QVERIFY(registry.contains(name));
            // Removes the registry row and the archive file this case created, leaving the
            // registry as it was before the test.
            cs::Exec(registry.connection(), QStringLiteral("delete from QPCWZT where dbname = ?"), {name});
            QFile::remove(archive);
        }
    }
};

// QTEST_MAIN creates the application object that the windows, dialogs and focus handling need.
QTEST_MAIN(BackupScreensTest)
#include "test_backup_screens.moc"
