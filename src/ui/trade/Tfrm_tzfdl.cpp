/*
 * Asks for a float rate in a small modal dialog. ask runs it and returns rate() only when it was
 * accepted. confirm accepts only when cs::ParseFloatRate gives a value, so an accepted dialog
 * always holds a rate.
 */
#include "ui/trade/Tfrm_tzfdl.h"

#include "core/frame/Messages.h"
#include "core/trade/PriceArithmetic.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_tzfdl::Tfrm_tzfdl(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("调整浮动率"));
    // The field starts at "0".
    rate_ = new QLineEdit(QStringLiteral("0"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("浮动率："), rate_);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    // As the default button, "确定" is pressed by Enter in the field.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Tfrm_tzfdl::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

std::optional<double> Tfrm_tzfdl::ask(QWidget* parent)
{
    Tfrm_tzfdl dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.rate();
}

void Tfrm_tzfdl::confirm()
{
    value_ = cs::ParseFloatRate(rate_->text());
    // A failed parse leaves value_ empty and keeps the dialog open, with the focus back in the
    // field.
    if (!value_) {
        cs::messages().info(QStringLiteral("录入浮动率不合法,请重新录入"), QStringLiteral("提示"));
        rate_->setFocus();
        return;
    }
    accept();
}
