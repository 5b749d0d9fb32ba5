/*
 * Base class of record cards. A subclass adds its fields with addField, calls addButtons once, and
 * implements write. save checks the command right again inside the same command as write. Only a
 * successful save sets savedId_, reports success and closes the card.
 */
#include "ui/widgets/CardDialog.h"

#include "core/entities/Tkh_yhyinfo.h"
#include "core/frame/Messages.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CardDialog::CardDialog(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    fields_ = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    // The fields come first in the vertical layout; addButtons appends the button row under them.
    layout->addLayout(fields_);
}

void CardDialog::addField(const QString& caption, QWidget* field) { fields_->addRow(caption, field); }

void CardDialog::addButtons(QWidget* first, const QString& right)
{
    // Made after the fields, so Tab reaches the buttons last.
    save_ = new QPushButton(QStringLiteral("保存"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    save_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    right_ = right;
    // With no right given, the button stays enabled and save skips the check.
    if (!right_.isEmpty()) {
        // A view-only operator may look at the card but not write it.
        const Tkh_yhyinfo* op = cs::CurrentOperator();
        // Without a current operator the button is disabled as well.
        save_->setEnabled(op && cs::CommandAllowed(*op, right_));
    }
    connect(save_, &QPushButton::clicked, this, &CardDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel);
    // Depends on the layout being the QVBoxLayout set in the constructor.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    first->setFocus();
}

bool CardDialog::save()
{
    int id = 0;
    // A refusal from the right check or from write makes runCommand false: the card stays open and
    // savedId_ keeps its value.
    if (!cs::runCommand([&] {
            if (!right_.isEmpty())
                cs::RequireCommandRight(right_);
            id = write();
        }))
        return false;
    savedId_ = id;
    cs::messages().info(QStringLiteral("保存成功"), QStringLiteral("提示"));
    accept();
    return true;
}
