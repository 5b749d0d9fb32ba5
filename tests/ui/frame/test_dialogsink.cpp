// The desktop message sink: what its boxes show and answer, and the
// please-wait window's life.
#include "ui/frame/ChineseTranslations.h"
#include "ui/frame/DialogMessageSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {

// What the answered box showed, captured before its button is clicked, so the test can compare it
// after the box has closed.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the next modal message box with `button` once it is up.
void answerNextBox(QMessageBox::StandardButton button, SeenBox* seen)
{
    // A zero timer fires only once the event loop runs, which is inside the box's own modal
    // exec(); by then the box is the active modal widget. The lambda copies the `seen` pointer, so
    // the SeenBox must still exist when it fires.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no modal box up, the answer is skipped and `seen` keeps its defaults, so the test's
        // comparisons fail instead of hanging.
        if (!box)
            return;
        *seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        box->button(button)->click();
    });
}

// The please-wait window, found among the visible top-level widgets by its title 请稍等...; nullptr
// when none is showing.
QWidget* waitWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("请稍等...") && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

class DialogSinkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void infoShowsAnOkBox()
    {
        cs::DialogMessageSink sink;
        SeenBox seen;
        answerNextBox(QMessageBox::Ok, &seen);
        sink.info(QStringLiteral("保存成功"), QStringLiteral("提示"));
        QCOMPARE(seen.title, QStringLiteral("提示"));
        QCOMPARE(seen.text, QStringLiteral("保存成功"));
        // An info box offers OK alone.
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void questionAnswers_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("result");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("No") << int(QMessageBox::No) << false;
    }
    void questionAnswers()
    {
        QFETCH(int, button);
        QFETCH(bool, result);
        cs::DialogMessageSink sink;
        SeenBox seen;
        answerNextBox(QMessageBox::StandardButton(button), &seen);
        QCOMPARE(sink.question(QStringLiteral("是否退出系统"), QStringLiteral("提示")), result);
        QCOMPARE(seen.title, QStringLiteral("提示"));
        // A question carries the question icon and exactly the Yes and No buttons; the clicked
        // button decides the returned bool.
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }

    // Qt's standard boxes and dialogs speak Chinese once its translations are in.
    void standardButtonsAndDialogsSpeakChinese()
    {
        // Fails with that hint when the translations cannot be loaded, since every comparison
        // below would then see other texts.
        QVERIFY2(UseChineseTranslations(*qApp), "Qt's Chinese translations are not installed (scripts/setup)");
        cs::DialogMessageSink sink;
        QString yes, no;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        QVERIFY(!sink.question(QStringLiteral("是否退出系统"), QStringLiteral("提示")));
        QCOMPARE(yes, QStringLiteral("是(&Y)"));
        QCOMPARE(no, QStringLiteral("否(&N)"));
        QFileDialog files;
        // A non-native dialog builds its own QDialogButtonBox, which findChild can reach; a native
        // dialog has no Qt buttons to read.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        const auto* save = files.findChild<QDialogButtonBox*>();
        QVERIFY(save);
        QCOMPARE(save->button(QDialogButtonBox::Save)->text(), QStringLiteral("保存(&S)"));
    }

    void waitWindowShowsUpdatesAndGoes()
    {
        cs::DialogMessageSink sink;
        sink.closeWait(); // nothing shown: nothing happens
        QVERIFY(!waitWindow());

        sink.showWait(QStringLiteral("系统提示：正在备份"));
        QPointer<QWidget> w = waitWindow();
        QVERIFY(w);
        // Not modal, so the work it announces can go on while it is shown.
        QVERIFY(!w->isModal());
        QCOMPARE(w->findChild<QLabel*>()->text(), QStringLiteral("系统提示：正在备份"));

        sink.showWait(QStringLiteral("系统提示：正在恢复")); // the same window, new text
        // A second showWait reuses the open window and only replaces its label text.
        QCOMPARE(waitWindow(), w.data());
        QCOMPARE(w->findChild<QLabel*>()->text(), QStringLiteral("系统提示：正在恢复"));

        sink.closeWait();
        // The QPointer is null right after closeWait, so the window is destroyed at once rather
        // than hidden.
        QVERIFY(w.isNull());
        // A second close after the window is gone must do nothing.
        sink.closeWait();
    }
};

QTEST_MAIN(DialogSinkTest)
#include "test_dialogsink.moc"
