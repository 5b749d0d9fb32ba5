// The login dialog on a fresh SQLite company: what it offers, its refusals,
// a successful login, leaving it, the Enter flow, and Chinese text that
// renders with the application's font.
#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"
#include "core/system/Session.h"
#include "core/text/LunarDateText.h"
#include "support/CompanyDb.h"
#include "support/MessageRecorder.h"
#include "support/ModalDialog.h"
#include "support/ScreenCompany.h"
#include "ui/frame/ChineseFont.h"
#include "ui/system/Tfrm_login.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Tests the login dialog Tfrm_login on a company opened with nobody logged in, where init adds 张三
// with password zs123 and 李四, who may not log in. Tests either build the dialog directly and drive
// its widgets, or queue a handler with OnModal and call Tfrm_login::run, which returns whether
// someone logged in. Refusals are read from the message recorder in company_.messages, and a login
// is checked through CurrentOperator and CurrentSession. kAdmin is the shipped administrator's
// name, which the login list shows last.
const QString kAdmin = QStringLiteral("管理员");

// An operator with a password; mayLogIn = false keeps him off the login list.
void addOperator(const QString& code, const QString& name, const QString& password, bool mayLogIn = true)
{
    // The operator is saved first to get an id, then loaded into a Tkh_yhyinfo for ChangePassword,
    // which takes an empty old password and the new one twice as its confirmation.
    cs::OperatorCard card;
    card.code = code;
    card.name = name;
    card.mayLogIn = mayLogIn;
    Tkh_yhyinfo op(Tdm::current());
    op.LoadById(cs::SaveOperator(Tdm::current(), card));
    cs::ChangePassword(Tdm::current(), op, name, QString(), password, password);
}

// Returns the combo box entries in order, so whole lists can be compared.
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class TestLogin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        company_.useHome();
        // The client chooses its font this way at start-up.
        QVERIFY2(UseChineseFont(), "Noto Sans CJK SC is not installed (scripts/setup installs fonts-noto-cjk)");
    }

    void init()
    {
        // Nobody is logged in, so CurrentOperator is null at the start of every test.
        company_.open(cs::test::ScreenCompany::Login::Nobody);
        addOperator(QStringLiteral("01"), QStringLiteral("张三"), QStringLiteral("zs123"));
        // 李四 keeps an empty password and is off the login list.
        addOperator(QStringLiteral("02"), QStringLiteral("李四"), QString(), false);
    }

    void cleanup() { company_.close(); }

    void showsTheLoginNamesAndTheDateLine()
    {
        Tfrm_login dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("用户登陆窗口"));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        // Operators who may log in, the administrator last; 李四 may not.
        QCOMPARE(items(dialog.nameBox()), QStringList({QStringLiteral("张三"), kAdmin}));
        QCOMPARE(dialog.nameBox()->currentText(), QStringLiteral("张三"));
        QVERIFY(dialog.nameBox()->isEditable());
        QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
        // The mask character is read from the edit's own style hint; the dialog must show '*'.
        QCOMPARE(dialog.passwordEdit()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dialog.passwordEdit()),
                 int('*'));
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("确定"));
        QCOMPARE(dialog.closeButton()->text(), QStringLiteral("关闭(&X)"));

        // Indexed by dayOfWeek() % 7: Qt numbers Monday 1 through Sunday 7, so Sunday maps to 0
        // and Saturday to 6.
        static const char16_t* const weekdays[] = {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};
        const QDate today = QDate::currentDate();
        const QString lunar = cs::LunarDateText(today);
        QVERIFY(!lunar.isEmpty());
        // The date label is the lunar date text, two spaces, then the weekday.
        QCOMPARE(dialog.dateLabel()->text(), lunar + QStringLiteral("  ") + QString::fromUtf16(weekdays[today.dayOfWeek() % 7]));
        // The ends of the week: Saturday is 星期六, Sunday 星期日.
        QCOMPARE(Tfrm_login::dateLine(QDate(2024, 2, 10)), cs::LunarDateText(QDate(2024, 2, 10)) + QStringLiteral("  星期六"));
        QVERIFY(Tfrm_login::dateLine(QDate(2024, 2, 11)).endsWith(QStringLiteral("  星期日")));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        const QString noSuchName = QStringLiteral("输入的用户名不存在,请重新输入");
        QTest::newRow("unknown name") << QStringLiteral("王五") << QStringLiteral("zs123") << noSuchName;
        // His password (empty) would match: a name off the list is refused before it is looked at.
        QTest::newRow("operator who may not log in") << QStringLiteral("李四") << QString() << noSuchName;
        QTest::newRow("wrong password") << QStringLiteral("张三") << QStringLiteral("zs124") << QStringLiteral("密码不正确，请重新录入!!!");
        // The administrator's password is empty, so 张三's password is wrong for him.
        QTest::newRow("another's password") << kAdmin << QStringLiteral("zs123") << QStringLiteral("密码不正确，请重新录入!!!");
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        Tfrm_login dialog;
        // Shown without exec, so clicking OK returns at once and the dialog's state can be read
        // after the refusal.
        dialog.show();
        dialog.nameBox()->setEditText(name);
        dialog.passwordEdit()->setText(password);
        dialog.okButton()->click();
        // Exactly one message per refusal, captioned 提示.
        QCOMPARE(company_.messages->infos, QStringList{message});
        QCOMPARE(company_.messages->captions, QStringList{QStringLiteral("提示")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // A refusal keeps the typed password in the edit.
        QCOMPARE(dialog.passwordEdit()->text(), password);
        QCOMPARE(cs::CurrentOperator(), nullptr);
        // A typed unknown name is not added to the list.
        QVERIFY(!items(dialog.nameBox()).contains(QStringLiteral("王五")));
    }

    void loginAfterRefusalsSetsTheOperator()
    {
        bool accepted = false;
        // The handler is queued before run() and drives the modal dialog once it opens, so run()
        // below does not block the test.
        cs::test::OnModal<Tfrm_login>([&](Tfrm_login* dialog) {
            dialog->nameBox()->setEditText(QStringLiteral("张三"));
            // Refusals have no consequence: the next right password logs in.
            for (int i = 0; i < 3; ++i) {
                dialog->passwordEdit()->setText(QStringLiteral("wrong"));
                dialog->okButton()->click();
            }
            dialog->passwordEdit()->setText(QStringLiteral("zs123"));
            dialog->okButton()->click();
            // Captured inside the handler, where the dialog is in hand, and checked after run()
            // returns.
            accepted = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
        });
        QVERIFY(Tfrm_login::run());
        QVERIFY(accepted);
        // Three wrong passwords, three messages; the fourth try logs in.
        QCOMPARE(company_.messages->infos.size(), 3);
        QVERIFY(cs::CurrentOperator());
        QCOMPARE(cs::CurrentOperator()->kh_xm(), QStringLiteral("张三"));
        // The session takes both the operator's name and code.
        QCOMPARE(cs::CurrentSession().operatorName, QStringLiteral("张三"));
        QCOMPARE(cs::CurrentSession().operatorCode, QStringLiteral("01"));
    }

    void closeLogsNobodyIn()
    {
        // A typed password does not matter: 关闭 logs nobody in and shows no message.
        cs::test::OnModal<Tfrm_login>([](Tfrm_login* dialog) {
            dialog->passwordEdit()->setText(QStringLiteral("zs123"));
            dialog->closeButton()->click();
        });
        QVERIFY(!Tfrm_login::run());
        QCOMPARE(cs::CurrentOperator(), nullptr);
        QVERIFY(company_.messages->infos.isEmpty());
    }

    void enterMovesToThePasswordThenLogsIn()
    {
        Tfrm_login dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Focus is set so the Return below reaches the name box through
        // QApplication::focusWidget().
        dialog.nameBox()->setFocus();
        dialog.nameBox()->setEditText(kAdmin);
        // Return in the name box only moves on to the password, with no login attempt and no
        // message.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.passwordEdit());
        QVERIFY(company_.messages->infos.isEmpty());

        QTest::keyClicks(dialog.passwordEdit(), QStringLiteral("x"));
        // Return in the password edit tries to log in.
        QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("密码不正确，请重新录入!!!")});
        QVERIFY(dialog.isVisible());

        // The shipped administrator's password is empty.
        dialog.passwordEdit()->clear();
        // The keypad Enter key works like Return.
        QTest::keyClick(dialog.passwordEdit(), Qt::Key_Enter);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(cs::CurrentSession().operatorName, kAdmin);
    }

    void chineseCaptionsRender()
    {
        Tfrm_login dialog;
        dialog.show();
        // grab() renders the dialog to a pixmap whose size must match the dialog.
        const QPixmap shot = dialog.grab();
        QVERIFY(!shot.isNull());
        QCOMPARE(shot.size(), dialog.size());
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        for (const QLabel* label : labels) {
            // Every label's own font must contain each character of 仓鼠用户登陆; inFontUcs4 tests the
            // glyph in that font only.
            const QFontMetrics metrics(label->font());
            for (const char32_t c : QStringLiteral("仓鼠用户登陆").toUcs4())
                QVERIFY2(metrics.inFontUcs4(c), qPrintable(label->font().family() + QStringLiteral(" lacks ") + QString::fromUcs4(&c, 1)));
        }
        // Screenshots for the documentation: CANGSHU_SCREENSHOT_DIR=docs/screenshots.
        const QString dir = qEnvironmentVariable("CANGSHU_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("login.png"))));
    }

private:
    // Opened by init and closed by cleanup for each test.
    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestLogin)
#include "test_login.moc"
