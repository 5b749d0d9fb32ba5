// Screens hosted as tabs: the ten free pages, the refusal of an eleventh, and
// which tab comes back when a screen closes.
#include "core/base/Errors.h"
#include "support/MessageRecorder.h"
#include "ui/widgets/TabHost.h"

#include <QCloseEvent>
#include <QLayout>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {

// A screen as the application writes them: its close handling gives the tab back.
class HostedScreen : public QWidget {
public:
    // When false, closeEvent ignores the event, so the screen and its tab stay; the double-click
    // test uses this for the screen that refuses to close.
    bool allowClose = true;

protected:
    // An ignored event leaves everything in place. Otherwise CloseHostedScreen runs before the
    // event is accepted. The tests then expect the tab to be hidden, the current tab to move, and
    // the screen to be deleted only when deferred deletes are flushed.
    void closeEvent(QCloseEvent* event) override
    {
        if (!allowClose) {
            event->ignore();
            return;
        }
        cs::CloseHostedScreen(this);
        event->accept();
    }
};

// Collects captions in index order, skipping hidden tabs. Free pages exist from the start but stay
// hidden, so count() alone would also include them.
QStringList visibleTabTexts(QTabWidget* pages)
{
    QStringList out;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            out << pages->tabText(i);
    return out;
}

// Objects passed to deleteLater are destroyed only when DeferredDelete events are processed. No
// event loop runs here, so this forces those deletions.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TabHostTest : public QObject {
    Q_OBJECT

private:
    // Owns the host; init replaces it for each test function and cleanup destroys it.
    std::unique_ptr<QTabWidget> pages;
    // Records info messages and their captions instead of showing them, so tests can check what
    // would have been shown.
    std::unique_ptr<cs::test::MessageRecorder> sink;

    // The screen has no parent until OpenInTab reparents it into a free page; after that the page
    // owns it.
    QWidget* open(const QString& caption)
    {
        auto* screen = new HostedScreen; // a window of its own until hosted
        cs::OpenInTab(screen, pages.get(), caption);
        return screen;
    }

private Q_SLOTS:
    void init()
    {
        sink = std::make_unique<cs::test::MessageRecorder>();
        // Shown so that the isVisible checks on hosted screens can succeed.
        pages.reset(cs::CreateHostPages(new QWidget));
        pages->resize(800, 600);
        pages->show();
    }
    // The host goes first, then the recorder; flushing afterwards destroys closed screens still
    // waiting for deferred deletion.
    void cleanup()
    {
        pages.reset();
        sink.reset();
        flushDeletes();
    }

    void startsWithOnlyTheNavigationTab()
    {
        // The navigation tab plus kHostedPageCount pages are created up front, and all but the
        // navigation tab start hidden.
        QCOMPARE(pages->count(), 1 + cs::kHostedPageCount);
        QCOMPARE(visibleTabTexts(pages.get()), QStringList{QStringLiteral(" 导 航")});
        QCOMPARE(pages->currentIndex(), 0);
    }

    void tenScreensFitAndTheEleventhIsRefused()
    {
        QStringList captions{QStringLiteral(" 导 航")};
        QList<QWidget*> screens;
        // Screen i lands in page i as a child rather than a window, shown, with zero layout
        // margins, and its tab becomes current.
        for (int i = 1; i <= cs::kHostedPageCount; ++i) {
            captions << QStringLiteral("窗体%1").arg(i);
            screens << open(captions.last());
            QWidget* page = pages->widget(i);
            QCOMPARE(screens.last()->parentWidget(), page);
            QVERIFY(!screens.last()->isWindow());
            QVERIFY(screens.last()->isVisible());
            QCOMPARE(page->layout()->contentsMargins(), QMargins());
            QCOMPARE(pages->currentIndex(), i);
        }
        QCOMPARE(visibleTabTexts(pages.get()), captions);
        QVERIFY(sink->infos.isEmpty());

        // Held by unique_ptr because a refused screen is never reparented and so has no owner.
        auto extra = std::make_unique<HostedScreen>();
        // Past capacity, exactly one info message is shown and cs::Abort is thrown. The extra
        // screen stays parentless and hidden, while the tabs, the current index and every hosted
        // screen stay as they were.
        QVERIFY_THROWS_EXCEPTION(cs::Abort, cs::OpenInTab(extra.get(), pages.get(), QStringLiteral("多余")));
        QCOMPARE(sink->infos.size(), 1);
        QCOMPARE(sink->infos[0], QStringLiteral("页标签打开过多，会影响软件速度，请关闭几个窗体"));
        QCOMPARE(sink->captions[0], QStringLiteral("提示"));
        QVERIFY(extra->parentWidget() == nullptr);
        QVERIFY(!extra->isVisible());
        QCOMPARE(visibleTabTexts(pages.get()), captions);
        QCOMPARE(pages->currentIndex(), cs::kHostedPageCount);
        for (int i = 1; i <= cs::kHostedPageCount; ++i)
            QCOMPARE(screens[i - 1]->parentWidget(), pages->widget(i));
    }

    // Opened from the navigation page, a screen returns there when it closes,
    // even though other tabs are still open.
    void closingReturnsToTheNavigationPageWhenOpenedFromIt()
    {
        open(QStringLiteral("甲"));
        pages->setCurrentIndex(0);
        QWidget* second = open(QStringLiteral("乙"));
        // Tab 0 was current when the second screen opened, so 0 is reported even though tab 1 is
        // still visible.
        QCOMPARE(cs::LastVisibleTab(pages.get()), 0);

        QPointer<QWidget> closed = second;
        QVERIFY(second->close());
        QVERIFY(!pages->isTabVisible(2));
        QCOMPARE(pages->currentIndex(), 0);
        flushDeletes();
        // The close only schedules deletion; the screen is gone once deferred deletes are flushed.
        QVERIFY(closed.isNull());
    }

    // Opened from another screen, the right-most open tab comes back.
    void closingReturnsToTheRightMostOpenTab()
    {
        QWidget* a = open(QStringLiteral("甲"));
        open(QStringLiteral("乙"));              // remembered: 1
        QWidget* c = open(QStringLiteral("丙")); // remembered: 2
        // Although tab 2 was current when the third screen opened, 3 is reported: the right-most
        // visible tab.
        QCOMPARE(cs::LastVisibleTab(pages.get()), 3);

        c->close();
        QCOMPARE(visibleTabTexts(pages.get()), (QStringList{QStringLiteral(" 导 航"), QStringLiteral("甲"), QStringLiteral("乙")}));
        QCOMPARE(pages->currentIndex(), 2);

        pages->setCurrentIndex(1);
        a->close();
        // Tab 1 was current, yet tab 2 comes back, because it is the right-most tab still open.
        QCOMPARE(pages->currentIndex(), 2);
    }

    void remembersTheIndexWhenNoTabIsVisible()
    {
        QTabWidget bare;
        for (int i = 0; i < 3; ++i)
            bare.addTab(new QWidget, QString::number(i));
        bare.setCurrentIndex(2);
        HostedScreen refused;
        // The refused call still records tab 2, which was current at the time. With every tab
        // hidden below, there is no right-most visible tab, so that index comes back.
        QVERIFY_THROWS_EXCEPTION(cs::Abort, cs::OpenInTab(&refused, &bare, QStringLiteral("丁")));
        for (int i = 0; i < 3; ++i)
            bare.setTabVisible(i, false);
        QCOMPARE(cs::LastVisibleTab(&bare), 2);
    }

    // A freed page takes the next screen at once, before the closed one is gone.
    void aFreedPageIsReusedBeforeTheOldScreenIsDeleted()
    {
        QWidget* first = open(QStringLiteral("甲"));
        first->close();
        QWidget* next = open(QStringLiteral("乙"));
        QWidget* page = pages->widget(1);
        QCOMPARE(next->parentWidget(), page);
        // No flush has run, yet the page's layout holds only the new screen: the closed one has
        // already left it.
        QCOMPARE(page->layout()->count(), 1);
        QCOMPARE(page->layout()->itemAt(0)->widget(), next);
        QCOMPARE(pages->tabText(1), QStringLiteral("乙"));
    }

    void doubleClickOnTheTabBar_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("tabStays");
        // kind 0 is a HostedScreen that accepts closing, 1 a plain QWidget without close handling,
        // and 2 a HostedScreen that refuses.
        QTest::newRow("screen with close handling") << 0 << false;
        QTest::newRow("plain widget") << 1 << false;
        QTest::newRow("screen refusing to close") << 2 << true;
    }
    void doubleClickOnTheTabBar()
    {
        QFETCH(int, kind);
        QFETCH(bool, tabStays);
        QWidget* screen = nullptr;
        if (kind == 1) {
            screen = new QWidget;
            cs::OpenInTab(screen, pages.get(), QStringLiteral("甲"));
        } else {
            screen = open(QStringLiteral("甲"));
            static_cast<HostedScreen*>(screen)->allowClose = kind != 2;
        }
        QTabBar* bar = pages->tabBar();
        // Double-clicks the centre of tab 1 on the bar. The tab is freed unless the screen
        // refuses, and the view then returns to tab 0, which was current when the screen opened.
        QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(pages->isTabVisible(1), tabStays);
        QCOMPARE(pages->currentIndex(), tabStays ? 1 : 0);

        // On the navigation page a double click closes nothing.
        pages->setCurrentIndex(0);
        QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QVERIFY(pages->isTabVisible(0));
        QCOMPARE(pages->isTabVisible(1), tabStays);
    }
};

QTEST_MAIN(TabHostTest)
#include "test_tabhost.moc"
