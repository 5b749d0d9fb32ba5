/*
 * Shows the frameless login dialog and checks the operator. The constructor reads the login names
 * once into names_, fills an editable combo with them, and draws its own framed heading, date line
 * and buttons. login() first turns away a name not in names_, then calls cs::Authenticate. A null
 * result means a wrong password; an operator object is made current and the dialog accepted.
 * eventFilter turns Enter in the name field into a move to the password, and Enter in the password
 * into login(). run() builds and executes the dialog, true only on acceptance.
 */
#include "ui/system/Tfrm_login.h"

#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/frame/Messages.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"
#include "core/text/LunarDateText.h"
#include "ui/frame/TForm1.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("提示");

// Both Return and the keypad's Enter count, and only on a key press.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

Tfrm_login::Tfrm_login(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("用户登陆窗口"));
    // The names are read once, so a name added later is neither offered nor accepted until the
    // dialog is built again.
    names_ = cs::LoginNames(Tdm::current());

    // Without a title bar the dialog draws its own frame and heading.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* heading = new QLabel(QStringLiteral("仓鼠进销存 用户登陆"), frame);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);

    name_ = new QComboBox(frame);
    name_->setEditable(true);
    // A typed name must not join the list: the list is what login checks against.
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->addItems(names_);
    // An empty list leaves no entry chosen instead of pointing at index 0.
    name_->setCurrentIndex(names_.isEmpty() ? -1 : 0);

    password_ = new QLineEdit(frame);
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // '*'

    date_ = new QLabel(dateLine(QDate::currentDate()), frame);

    ok_ = new QPushButton(QStringLiteral("确定"), frame);
    close_ = new QPushButton(QStringLiteral("关闭(&X)"), frame);
    // Enter is handled field by field below, never by a default button.
    ok_->setAutoDefault(false);
    close_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &Tfrm_login::login);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // An editable combo box keeps the focus itself and passes keys to its line edit.
    name_->installEventFilter(this);
    name_->lineEdit()->installEventFilter(this);
    password_->installEventFilter(this);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("用户名："), name_);
    fields->addRow(QStringLiteral("密  码："), password_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);

    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(24, 18, 24, 18);
    inner->addWidget(heading);
    inner->addSpacing(12);
    inner->addLayout(fields);
    inner->addWidget(date_);
    inner->addSpacing(8);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Sized and placed before it is shown: resizing a window that already
    // exists makes platforms without size-hint support (offscreen) complain.
    setMinimumWidth(360);
    adjustSize();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    password_->setFocus();
}

// The lunar calendar text, two spaces, then TForm1's weekday name for the same date.
QString Tfrm_login::dateLine(const QDate& date) { return cs::LunarDateText(date) + QStringLiteral("  ") + TForm1::weekdayText(date); }

bool Tfrm_login::run()
{
    std::unique_ptr<Tfrm_login> dialog;
    // Construction reads the login names and can throw; runCommand catches that, and false then
    // means no login, just as a cancel does.
    if (!cs::runCommand([&] { dialog = std::make_unique<Tfrm_login>(); }))
        return false;
    return dialog->exec() == QDialog::Accepted;
}

void Tfrm_login::login()
{
    // Trimmed, so spaces around a typed name do not fail the check; the match against names_ is
    // exact and case-sensitive.
    const QString name = name_->currentText().trimmed();
    if (!names_.contains(name)) {
        cs::messages().info(QStringLiteral("输入的用户名不存在,请重新输入"), kCaption);
        name_->setFocus();
        return;
    }
    std::unique_ptr<Tkh_yhyinfo> op;
    // A database error is handled by runCommand and leaves the dialog open with the texts as
    // typed.
    if (!cs::runCommand([&] { op = cs::Authenticate(Tdm::current(), name, password_->text()); }))
        return;
    if (!op) {
        cs::messages().info(QStringLiteral("密码不正确，请重新录入!!!"), kCaption);
        password_->setFocus();
        // With the wrong password selected, the next typing replaces it.
        password_->selectAll();
        return;
    }
    // The operator object is handed over to the current-operator store before accept() closes the
    // dialog.
    cs::SetCurrentOperator(std::move(op));
    accept();
}

bool Tfrm_login::eventFilter(QObject* watched, QEvent* event)
{
    if (isEnter(event)) {
        if (watched == password_)
            login();
        else
            password_->setFocus();
        // Enter is consumed in every watched widget, so it never reaches the combo box or a
        // button.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
