// The main window: leaving, logging out, ending after a restore, and the
// status bar.
#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/frame/TWEXTOOL.h"
#include "core/system/Session.h"
#include "support/MessageRecorder.h"
#include "ui/frame/MainMenu.h"
#include "ui/frame/TForm1.h"
#include "ui/frame/Tfrm_xtdh.h"

#include <QAction>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

std::unique_ptr<Tdm> openCompany(const QTemporaryDir& dir, const QString& file, const QString& connection)
{
    cs::ConnectionConfig config;
    config.file = dir.filePath(file);
    return cs::OpenCompany(config, connection);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    // The company every test runs against; it is installed as the current Tdm for the whole run
    // and released only in cleanupTestCase.
    std::unique_ptr<Tdm> dm;
    // Recreated by init for each test, so recorded questions, infos and captions start empty and
    // queued answers never carry over from one test to the next.
    std::unique_ptr<cs::test::MessageRecorder> sink;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Opens company.db inside the temporary directory under the connection name adoc; the
        // returned Tdm owns the connection, so dm decides how long it lives.
        dm = openCompany(dir, QStringLiteral("company.db"), QStringLiteral("adoc"));
        // Made current before any window is built, because windows and helpers reach the database
        // through Tdm::current rather than being handed one.
        Tdm::setCurrent(dm.get());
        cs::CurrentSession().operatorName = QStringLiteral("张三");
    }
    void cleanupTestCase()
    {
        // Cleared before reset so the current pointer never refers to a destroyed Tdm.
        Tdm::setCurrent(nullptr);
        dm.reset();
    }
    void init() { sink = std::make_unique<cs::test::MessageRecorder>(); }
    void cleanup() { sink.reset(); }

    void leaving_data()
    {
        // Each row gives the action to trigger, the reply queued for a confirmation question,
        // whether a question is expected and whether the window ends up hidden.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("closes");
        QTest::newRow("退出, answered No") << QStringLiteral("退出") << false << true << false;
        QTest::newRow("退出, answered Yes") << QStringLiteral("退出") << true << true << true;
        QTest::newRow("退出系统 does not ask") << QStringLiteral("退出系统") << false << false << true;
    }
    void leaving()
    {
        QFETCH(QString, action);
        QFETCH(bool, answer);
        QFETCH(bool, asks);
        QFETCH(bool, closes);
        TForm1 w;
        w.show();
        // The queued reply is consumed only if the action asks; in the row that expects no
        // question it is simply left unused.
        sink->answers = {answer};
        // Any name other than the exit caption selects the quit action.
        QAction* a = action == QStringLiteral("退出") ? w.exitAction() : w.quitAction();
        // PlainCaption strips the caption's decoration, so if the two actions were swapped the
        // test would fail here rather than on the later checks.
        QCOMPARE(cs::PlainCaption(a->text()), action);
        a->trigger();
        QCOMPARE(sink->questions.size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(sink->questions[0], QStringLiteral("是否退出系统"));
            QCOMPARE(sink->captions[0], QStringLiteral("提示"));
        }
        // Visibility stands in for whether leaving went ahead: a closed window is no longer
        // visible.
        QCOMPARE(w.isVisible(), !closes);
    }

    void exitIsOnTheNavigationToolBar()
    {
        TForm1 w;
        QVERIFY(w.navigation()->toolBar()->actions().contains(w.exitAction()));
        QCOMPARE(w.centralWidget(), w.navigation());
    }

    void statusBarPanes()
    {
        TForm1 w;
        // Before the first show the operator pane is still empty.
        QCOMPARE(w.statusPaneText(1), QString()); // filled when first shown
        w.show();
        QCOMPARE(w.statusPaneText(1), QStringLiteral("操作员：张三"));
        QCOMPARE(w.statusPaneText(2),
                 QStringLiteral("登陆日期：") + TWEXTOOL::ShortDateText(QDate::currentDate()) + QStringLiteral(";   版本号：")
                     + QStringLiteral(CANGSHU_VERSION));
        QCOMPARE(w.statusPaneText(3), TForm1::weekdayText(QDate::currentDate()));
        const QString clock = w.statusPaneText(4);
        // The clock pane must read exactly two digits, colon, two digits, colon, two digits.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(clock).hasMatch());
        // Waiting up to 2.5 seconds for the text to change shows that a timer keeps refreshing the
        // clock while the window is shown.
        QTRY_VERIFY_WITH_TIMEOUT(w.statusPaneText(4) != clock, 2500);
        QVERIFY(sink->infos.isEmpty());
    }

    // The calculator pane starts a calculator found in PATH and is disabled
    // where there is none.
    void calculatorPane()
    {
        // PATH is saved for restoring and then pointed at an empty temporary directory, so no
        // calculator program can be found.
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir bin;
        qputenv("PATH", bin.path().toLocal8Bit());
        {
            TForm1 w;
            QCOMPARE(w.calculatorButton()->toolTip(), QStringLiteral("计算器"));
            QVERIFY(!w.calculatorButton()->isEnabled());
            QVERIFY(!w.calculatorButton()->icon().isNull());
        }
        const QString started = bin.filePath(QStringLiteral("started"));
        QFile script(bin.filePath(QStringLiteral("xcalc")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script only creates the marker file, so the file's existence proves the button
        // actually ran it.
        script.write("#!/bin/sh\n: > '" + started.toLocal8Bit() + "'\n"); // PATH holds nothing else
        script.close();
        // Without the owner-execute bit the script would not count as a runnable program in PATH.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        {
            TForm1 w;
            w.show();
            QVERIFY(w.calculatorButton()->isEnabled());
            w.calculatorButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 5000);
        }
        qputenv("PATH", path);
        QVERIFY(sink->infos.isEmpty());
    }

    void weekdaysStartOnSunday()
    {
        const QStringList names{QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                                QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六")};
        // This date is a Sunday, so adding i days lines up with names[i] for i from 0 to 6.
        const QDate sunday(2024, 6, 2);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(TForm1::weekdayText(sunday.addDays(i)), names[i]);
    }

    void logout_data()
    {
        QTest::addColumn<bool>("started");
        QTest::newRow("new instance started") << true;
        QTest::newRow("new instance failed") << false;
    }
    void logout()
    {
        QFETCH(bool, started);
        TForm1 w;
        w.show();
        int launches = 0;
        // The launcher counts its calls and returns the row's result, so each row decides whether
        // starting the successor succeeded.
        w.setLauncher([&] {
            ++launches;
            return started;
        });
        QCOMPARE(cs::PlainCaption(w.logoutAction()->text()), QStringLiteral("注销"));
        w.logoutAction()->trigger();
        // Logging out tries to start a successor exactly once.
        QCOMPARE(launches, 1);
        // Only a started successor may replace this instance.
        QCOMPARE(w.isVisible(), !started);
        // A failed start is reported with one information message; a successful one produces none.
        QCOMPARE(sink->infos.size(), started ? 0 : 1);
    }

    void endAfterRestore()
    {
        // A second database file under its own connection name, made current so endAfterRestore
        // acts on it and leaves dm untouched.
        std::unique_ptr<Tdm> restored = openCompany(dir, QStringLiteral("restored.db"), QStringLiteral("restored"));
        Tdm::setCurrent(restored.get());
        {
            TForm1 w;
            w.show();
            w.endAfterRestore();
            QCOMPARE(sink->infos.size(), 1);
            QCOMPARE(sink->infos[0], QStringLiteral("请关闭程序重新启动!!!"));
            QCOMPARE(sink->captions[0], QStringLiteral("提示"));
            // Ending after a restore must close the restored company's adoc connection.
            QVERIFY(!restored->adoc.isOpen());
            QVERIFY(!w.isVisible());
        }
        // Puts dm back as the current Tdm before restored is destroyed at the end of this
        // function.
        Tdm::setCurrent(dm.get());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
