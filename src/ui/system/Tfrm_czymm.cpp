/*
 * Runs the operator password dialog. The constructor reloads the current operator and fills the
 * name field. save() passes the name and all three password texts to cs::ChangePassword under
 * runCommand. done() reloads the operator again on any close. The reloads keep the session's
 * operator name matching what is stored, whether or not a save went through. open() shows the
 * dialog modally only when someone is logged in.
 */
#include "ui/system/Tfrm_czymm.h"

#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/frame/Messages.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"
#include "core/system/Session.h"
#include "ui/widgets/EnterChain.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The operator as stored: after a failed save his object may hold what was not written.
void reloadCurrentOperator()
{
    if (Tkh_yhyinfo* op = cs::CurrentOperator()) {
        // The reload runs under runCommand, so a failed read does not escape here, and the session
        // name below is still set from the object.
        cs::runCommand([op] { op->Reload(0); });
        cs::CurrentSession().operatorName = op->kh_xm();
    }
}

QLineEdit* passwordEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }")); // '#'
    return edit;
}

} // namespace

Tfrm_czymm::Tfrm_czymm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("操作员密码更改"));
    reloadCurrentOperator();

    // With no current operator the name starts empty; open() never builds the dialog then, but a
    // direct construction can.
    name_ = new QLineEdit(cs::CurrentOperator() ? cs::CurrentOperator()->kh_xm() : QString(), this);
    name_->setMaxLength(10);
    old_ = passwordEdit(this);
    new_ = passwordEdit(this);
    confirmation_ = passwordEdit(this);
    save_ = new QPushButton(QStringLiteral("保存.&S"), this);
    cancel_ = new QPushButton(QStringLiteral("取消.&C"), this);
    // Auto-default is off on both buttons, so Enter does not press one by itself.
    save_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &Tfrm_czymm::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    new EnterChain(this, {name_, old_, new_, confirmation_, save_});

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("操作员："), name_);
    fields->addRow(QStringLiteral("原密码:"), old_);
    fields->addRow(QStringLiteral("现密码:"), new_);
    fields->addRow(QStringLiteral("确认密码:"), confirmation_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Focus starts on the old password, because the name field is already filled.
    old_->setFocus();
}

void Tfrm_czymm::open(QWidget* parent)
{
    if (!cs::CurrentOperator())
        return;
    Tfrm_czymm dialog(parent);
    dialog.exec();
}

bool Tfrm_czymm::save()
{
    Tkh_yhyinfo* op = cs::CurrentOperator();
    if (!op)
        return false;
    const bool saved = cs::runCommand(
        [&] { cs::ChangePassword(Tdm::current(), *op, name_->text(), old_->text(), new_->text(), confirmation_->text()); });
    // On failure the operator object is reloaded, so values it may hold from the failed write do
    // not linger, and the typed texts stay for another try.
    if (!saved) {
        reloadCurrentOperator();
        return false;
    }
    // The typed passwords have served; a second 保存 starts from the new one.
    old_->clear();
    new_->clear();
    confirmation_->clear();
    old_->setFocus();
    cs::messages().info(QStringLiteral("保存成功!!!"), QStringLiteral("提示"));
    return true;
}

void Tfrm_czymm::done(int result)
{
    // Every close goes through done(), whether by 取消, Esc or the window's close box, so this
    // reload covers them all.
    reloadCurrentOperator();
    QDialog::done(result);
}
