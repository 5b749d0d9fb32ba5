// "数据检查" on a fresh SQLite company: the administrator opens it from its
// command and sees it run to "未发现问题"; a planted fault appears in the
// grid with its category and row, F5 runs it again; a clerk is refused.
#include "core/check/CompanyCheck.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "support/ScreenCompany.h"
#include "ui/frame/Commands.h"
#include "ui/frame/FrameCommands.h"
#include "ui/system/Tfrm_sjjc.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// Drives the company check screen through the command registry instead of constructing it.
// initTestCase registers the frame commands and hosts pages inside window_, init opens the company
// as administrator before each test, and cleanup deletes every tab added after the navigation tabs
// before closing the company. openScreen runs the command, takes the active hosted screen and
// waits until its status label shows a final text. Tests then read the screen's status, its grid
// data set and its progress bar, plant a faulty row with SQL, or log in a clerk to see the command
// refused.
class TestCompanyCheckScreen : public QObject {
    Q_OBJECT

private:
    // Opens the screen as the menu does and waits for its first run.
    void openScreen(Tfrm_sjjc*& screen)
    {
        // A failed QVERIFY returns only from this helper and leaves screen null, so each caller
        // checks screen again before using it.
        QVERIFY(cs::RunCommand(QStringLiteral("数据检查"), &window_));
        screen = qobject_cast<Tfrm_sjjc*>(cs::ActiveHostedScreen(pages_));
        QVERIFY(screen);
        // The check runs after the screen opens: an empty label, or one starting with 正在, means it
        // is still running, so QTRY_VERIFY polls until a final text appears.
        QTRY_VERIFY(!screen->status()->text().isEmpty() && !screen->status()->text().startsWith(QStringLiteral("正在")));
    }

    cs::test::ScreenCompany company_;
    QWidget window_;
    QTabWidget* pages_ = nullptr;
    int navigation_ = 0; // tabs of the navigation window itself

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        cs::RegisterFrameCommands();
        pages_ = cs::CreateHostPages(new QWidget, &window_);
        cs::SetCommandPages(pages_);
        // Counted right after the pages are created, so cleanup can tell tabs opened by tests from
        // the navigation window's own.
        navigation_ = pages_->count();
    }
    void cleanupTestCase() { cs::SetCommandPages(nullptr); }

    void init() { company_.open(cs::test::ScreenCompany::Login::Administrator); }
    void cleanup()
    {
        // Deleting the widget removes its tab, so the count drops on each pass; tabs are taken
        // from the end so the navigation tabs at the front are kept.
        while (pages_->count() > navigation_)
            delete pages_->widget(pages_->count() - 1);
        company_.close();
    }

    void aCleanCompanyShowsNoProblem()
    {
        Tfrm_sjjc* screen = nullptr;
        openScreen(screen);
        // openScreen can only return early on failure, so a null screen is caught here.
        QVERIFY(screen);
        QCOMPARE(screen->status()->text(), QStringLiteral("未发现问题"));
        QCOMPARE(screen->grid()->dataSet()->recordCount(), 0);
        // A finished run leaves the progress bar at its maximum.
        QCOMPARE(screen->progress()->value(), screen->progress()->maximum());
        QVERIFY(company_.messages->infos.isEmpty());
    }

    void aProblemIsListedWithItsRowsAndF5ChecksAgain()
    {
        Tfrm_sjjc* screen = nullptr;
        openScreen(screen);
        QVERIFY(screen);
        // The detail row points at document 77, which the check is expected to report as an
        // orphan, as the single problem found.
        cs::Exec(*company_.dm, QStringLiteral("insert into sfdsub (sub_fid, sub_zkid, sub_sfje) values (77, 0, 5)"));
        // The autoid of the planted row, which must appear in the rows column as "sfdsub
        // autoid=N".
        const int orphan = cs::Scalar(*company_.dm, QStringLiteral("select max(autoid) from sfdsub")).toInt();
        // F5 is a key event, so the window must be shown and active and the grid view focused
        // before the key is sent.
        window_.show();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
        QTRY_VERIFY(screen->grid()->view()->hasFocus());
        QTest::keyClick(screen->grid()->view(), Qt::Key_F5);
        // The rerun is compared without waiting, so it is expected to finish within the key press.
        QCOMPARE(screen->status()->text(), QStringLiteral("发现 1 处问题"));
        const cs::DataSet* rows = screen->grid()->dataSet();
        QCOMPARE(rows->recordCount(), 1);
        QCOMPARE(rows->value(0, QStringLiteral("category")).toString(), cs::kCheckOrphans);
        QVERIFY(rows->value(0, QStringLiteral("text")).toString().startsWith(QStringLiteral("收付款明细没有单据")));
        QCOMPARE(rows->value(0, QStringLiteral("rows")).toString(), QStringLiteral("sfdsub autoid=%1").arg(orphan));
        // Running again leaves the focus on the grid.
        QVERIFY(screen->grid()->view()->hasFocus());

        // Readable at 1366×768: the screen as the tab shows it.
        if (const QByteArray dir = qgetenv("CANGSHU_SCREENSHOT_DIR"); !dir.isEmpty()) {
            window_.resize(1366, 768);
            screen->resize(1366, 720);
            QVERIFY(screen->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/company_check.png")));
        }
    }

    void aClerkIsRefused()
    {
        // Logging in the clerk with code 01 replaces the administrator that init opened with.
        cs::test::MakeOperator(*company_.dm, QStringLiteral("王小明"), QStringLiteral("01"));
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("王小明")));
        QVERIFY(!cs::RunCommand(QStringLiteral("数据检查"), &window_));
        // No tab is added on a refusal, and one message containing 无此权限 is shown.
        QCOMPARE(pages_->count(), navigation_);
        QCOMPARE(company_.messages->infos.size(), 1);
        QVERIFY(company_.messages->infos.first().contains(QStringLiteral("无此权限")));
    }
};

QTEST_MAIN(TestCompanyCheckScreen)
#include "test_company_check.moc"
