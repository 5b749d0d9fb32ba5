#include "ui/inventory/Tfrm_jbzldj.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_QTLX.h"
#include "core/frame/Errors.h"
#include "core/frame/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_jbzldj::Tfrm_jbzldj(int id, const QString& list, QWidget* parent) : QDialog(parent), id_(id)
{
    setWindowTitle(QStringLiteral("基本资料登记"));
    list_ = new QLineEdit(list, this);
    list_->setReadOnly(true);
    value_ = new QLineEdit(this);
    value_->setMaxLength(30);

    if (id > 0) {
        TJC_QTLX row(Tdm::current());
        if (!row.LoadById(id))
            cs::RaiseError(QStringLiteral("记录不存在"));
        list_->setText(row.ZDLX());
        value_->setText(row.SVALUE());
    }

    save_ = new QPushButton(QStringLiteral("保存"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    save_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &Tfrm_jbzldj::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("类型："), list_);
    fields->addRow(QStringLiteral("摘要："), value_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    value_->setFocus();
}

cs::ValueListEntry Tfrm_jbzldj::entry() const
{
    return {id_, list_->text(), value_->text()};
}

bool Tfrm_jbzldj::save()
{
    int id = 0;
    if (!cs::runCommand([&] { id = cs::SaveValueListEntry(Tdm::current(), entry()); }))
        return false;
    savedId_ = id;
    cs::messages().info(QStringLiteral("保存成功"), QStringLiteral("提示"));
    accept();
    return true;
}
