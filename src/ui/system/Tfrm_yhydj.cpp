/*
 * Registers a new 业务员 or edits an existing one. With autoid > 0 the constructor loads that record
 * into loaded_ and throws if it is missing. Otherwise loaded_ stays a blank card with autoid 0.
 * save builds a card from loaded_ and the form, passes it to SaveOperator and keeps the returned
 * id. An edit then closes the dialog, while a new entry clears the form for the next one.
 * EnterChain moves focus through the fields to 确定 with Enter.
 */
#include "ui/system/Tfrm_yhydj.h"

#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "ui/widgets/EnterChain.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_yhydj::Tfrm_yhydj(int autoid, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("业务员登记"));
    if (autoid > 0) {
        Tkh_yhyinfo op(Tdm::current());
        // The constructor throws here, so callers must handle the error.
        if (!op.LoadById(autoid))
            cs::RaiseError(QStringLiteral("业务员不存在"));
        // The card's code is trimmed, but the other values are stored as read.
        loaded_ = {autoid,     op.kh_no().trimmed(), op.kh_xm(),         op.kh_lxdw(),
                   op.kh_qy(), op.kh_isczy() != 0,   op.kh_isgly() != 0, op.kh_jbxx() != 0};
    }

    code_ = new QLineEdit(this);
    // The limits are 2 characters for the code, 10 for the name and 20 for the phone.
    code_->setMaxLength(2);
    name_ = new QLineEdit(this);
    name_->setMaxLength(10);
    phone_ = new QLineEdit(this);
    phone_->setMaxLength(20);
    mayLogIn_ = new QCheckBox(QStringLiteral("是否操作员"), this);
    administrator_ = new QCheckBox(QStringLiteral("是否管理员"), this);
    listRestricted_ = new QCheckBox(QStringLiteral("是否基本信息授权"), this);
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    // Otherwise Enter in a field could press a button instead of moving on through EnterChain.
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &Tfrm_yhydj::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    new EnterChain(this, {code_, name_, phone_, mayLogIn_, administrator_, listRestricted_, ok_});

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("员工编号："), code_);
    fields->addRow(QStringLiteral("员工姓名："), name_);
    fields->addRow(QStringLiteral("联系电话："), phone_);
    auto* flags = new QHBoxLayout;
    flags->addWidget(mayLogIn_);
    flags->addWidget(administrator_);
    flags->addWidget(listRestricted_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(flags);
    layout->addLayout(buttons);

    fill(loaded_);
}

void Tfrm_yhydj::fill(const cs::OperatorCard& card)
{
    code_->setText(card.code);
    name_->setText(card.name);
    phone_->setText(card.phone);
    mayLogIn_->setChecked(card.mayLogIn);
    administrator_->setChecked(card.administrator);
    listRestricted_->setChecked(card.listRestricted);
    code_->setFocus();
}

cs::OperatorCard Tfrm_yhydj::card() const
{
    // Copying loaded_ keeps the autoid and the value read from kh_qy, neither of which has a
    // widget on the form.
    cs::OperatorCard c = loaded_;
    // Unlike the loaded code, the typed code is passed on untrimmed.
    c.code = code_->text();
    c.name = name_->text();
    c.phone = phone_->text();
    c.mayLogIn = mayLogIn_->isChecked();
    c.administrator = administrator_->isChecked();
    c.listRestricted = listRestricted_->isChecked();
    return c;
}

bool Tfrm_yhydj::save()
{
    int id = 0;
    if (!cs::runCommand([&] { id = cs::SaveOperator(Tdm::current(), card()); }))
        return false;
    // When registering, this changes with each save and holds the id of the latest saved card.
    savedId_ = id;
    cs::messages().info(QStringLiteral("保存成功!!!"), QStringLiteral("提示"));
    // loaded_ is not updated after a new entry, so autoid stays 0 and the next save registers
    // another new card.
    if (loaded_.autoid > 0)
        accept();
    else
        fill(cs::OperatorCard{});
    return true;
}
