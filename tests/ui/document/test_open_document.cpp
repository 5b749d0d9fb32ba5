// The document dispatcher: type 188's right check, types without a screen,
// what a registered screen receives, and the sales delivery viewer's right.
#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/system/CurrentOperator.h"
#include "support/CompanyDb.h"
#include "support/MessageRecorder.h"
#include "support/ScreenCompany.h"
#include "support/TestOperator.h"
#include "ui/document/OpenDocument.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A document screen plugged in for the length of a test.
class TestScreen {
public:
    TestScreen(int type, bool result) : type_(type)
    {
        // The lambda captures this, so the object must outlive every call the dispatcher makes
        // during the test.
        previous_ = cs::RegisterDocumentScreen(type, [this, result](int id, bool viewMode) {
            // Recorded before the failure check, so a failing open still shows up in calls.
            calls << qMakePair(id, viewMode);
            if (fail)
                cs::RaiseError(QStringLiteral("单据读不出"));
            return result;
        });
    }
    ~TestScreen() { cs::RegisterDocumentScreen(type_, std::move(previous_)); }
    // Each call's document id and view flag, in call order; empty when the dispatcher never
    // reached the screen.
    QList<QPair<int, bool>> calls;
    // When set, the opener raises 单据读不出 instead of returning, to test how the dispatcher reports
    // an error.
    bool fail = false;

private:
    int type_;
    cs::DocumentOpener previous_;
};

} // namespace

class OpenDocumentTest : public QObject {
    Q_OBJECT

private:
    cs::test::ScreenCompany company_;

    // Creates operator 李四 (code 02) holding exactly `rights` and makes him current; the company
    // opens with nobody logged in.
    void logInWith(const QStringList& rights)
    {
        cs::test::MakeOperator(*company_.dm, QStringLiteral("李四"), QStringLiteral("02"), rights);
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("李四")));
    }

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }

    void init() { company_.open(cs::test::ScreenCompany::Login::Nobody); }

    void cleanup() { company_.close(); }

    // Type 188 only checks its right and never opens anything.
    void type188_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no right") << QStringList() << QStringList{QStringLiteral("无此权限!!!")};
        QTest::newRow("view right") << QStringList{QStringLiteral("sclldcx")} << QStringList();
        QTest::newRow("modify right") << QStringList{QStringLiteral("sclld")} << QStringList();
    }
    void type188()
    {
        QFETCH(QStringList, rights);
        QFETCH(QStringList, messages);
        logInWith(rights);
        TestScreen screen(188, true);
        // Type 188 returns false even with either right: the right only decides whether the
        // refusal message appears.
        QCOMPARE(cs::OpenDocument(188, 5, QString()), false);
        QCOMPARE(company_.messages->infos, messages);
        QVERIFY(screen.calls.isEmpty());
    }

    void typesWithoutAScreenDoNothing()
    {
        // Logged in as the administrator, so a missing right cannot be what keeps these types from
        // opening.
        cs::test::LogIn(*company_.dm, QStringLiteral("管理员"));
        // No TestScreen is registered here, so types 11 and 21, which other tests plug screens
        // into, have nothing to open.
        for (int type : {0, 11, 21, 77})
            QCOMPARE(cs::OpenDocument(type, 1, cs::kViewMode), false);
        QVERIFY(company_.messages->infos.isEmpty());
    }

    void aRegisteredScreenReceivesIdAndMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("viewMode");
        QTest::addColumn<bool>("result");
        // Only the exact text 查看 gives viewMode true; an empty mode and 修改 both give false, and
        // the screen's result is passed back unchanged.
        QTest::newRow("查看, closed with OK") << QStringLiteral("查看") << true << true;
        QTest::newRow("empty mode, cancelled") << QString() << false << false;
        QTest::newRow("any other text") << QStringLiteral("修改") << false << true;
    }
    void aRegisteredScreenReceivesIdAndMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, viewMode);
        QFETCH(bool, result);
        TestScreen screen(11, result);
        QCOMPARE(cs::OpenDocument(11, 42, mode), result);
        QCOMPARE(screen.calls, (QList<QPair<int, bool>>{{42, viewMode}}));
        QVERIFY(company_.messages->infos.isEmpty());
    }

    void anErrorWhileOpeningIsShown()
    {
        TestScreen screen(12, true);
        screen.fail = true;
        // The error raised inside the opener does not escape OpenDocument. It comes back as false,
        // and its text, with the 错误: prefix, appears as one info message.
        QCOMPARE(cs::OpenDocument(12, 3, QString()), false);
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:单据读不出")});
    }

    void salesDeliveryViewNeedsTheDeliveryRight_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no right") << QStringList() << false;
        QTest::newRow("view right") << QStringList{QStringLiteral("xsdck")} << true;
    }
    void salesDeliveryViewNeedsTheDeliveryRight()
    {
        QFETCH(QStringList, rights);
        QFETCH(bool, opens);
        logInWith(rights);
        TestScreen screen(21, true);
        // The viewer goes through the type-21 screen in view mode with the id given. Without xsdck
        // the screen is never called, and the refusal reads 无此权限 without the exclamation marks
        // type 188 uses.
        cs::OpenSalesDeliveryView(9);
        using Calls = QList<QPair<int, bool>>;
        const Calls expected = opens ? Calls{{9, true}} : Calls();
        QCOMPARE(screen.calls, expected);
        QCOMPARE(company_.messages->infos, opens ? QStringList() : QStringList{QStringLiteral("无此权限")});
    }
};

QTEST_MAIN(OpenDocumentTest)
#include "test_open_document.moc"
