#include "ui/inventory/Tfrm_crlxdj.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_QTCRLX.h"
#include "core/frame/Errors.h"
#include "core/frame/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_crlxdj::Tfrm_crlxdj(int id, QWidget* parent) : QDialog(parent), id_(id)
{
    setWindowTitle(QStringLiteral("出入类型登记"));
    name_ = new QLineEdit(this);
    name_->setMaxLength(50);
    kind_ = new QComboBox(this);
    // The item data is the kind each choice stands for.
    kind_->addItem(cs::InOutKindText(cs::InOutKindCode(cs::InOutKind::Receipt)), int(cs::InOutKind::Receipt));
    kind_->addItem(cs::InOutKindText(cs::InOutKindCode(cs::InOutKind::Issue)), int(cs::InOutKind::Issue));

    if (id > 0) {
        TJC_QTCRLX type(Tdm::current());
        if (!type.LoadById(id))
            cs::RaiseError(QStringLiteral("出入类型不存在"));
        name_->setText(type.crlx());
        const bool issue = type.djlb().trimmed().toUpper() == cs::InOutKindCode(cs::InOutKind::Issue);
        kind_->setCurrentIndex(issue ? 1 : 0);
    }

    save_ = new QPushButton(QStringLiteral("保存"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    save_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &Tfrm_crlxdj::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("出入说明："), name_);
    fields->addRow(QStringLiteral("出入类型："), kind_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    name_->setFocus();
}

cs::InOutTypeCard Tfrm_crlxdj::card() const
{
    return {id_, name_->text(), cs::InOutKind(kind_->currentData().toInt())};
}

bool Tfrm_crlxdj::save()
{
    int id = 0;
    if (!cs::runCommand([&] { id = cs::SaveInOutType(Tdm::current(), card()); }))
        return false;
    savedId_ = id;
    cs::messages().info(QStringLiteral("保存成功"), QStringLiteral("提示"));
    accept();
    return true;
}
