#include "ui/inventory/Tfrm_ckdj.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_CKINFO.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/system/CommandRights.h"
#include "core/system/CurrentOperator.h"
#include "core/frame/Errors.h"
#include "core/frame/Messages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_ckdj::Tfrm_ckdj(int id, QWidget* parent) : QDialog(parent), id_(id)
{
    setWindowTitle(QStringLiteral("仓库资料登记"));
    number_ = new QLineEdit(this);
    number_->setMaxLength(5);
    name_ = new QLineEdit(this);
    name_->setMaxLength(20);
    remark_ = new QLineEdit(this);
    remark_->setMaxLength(50);
    counted_ = new QCheckBox(QStringLiteral("计算仓"), this);

    if (id > 0) {
        TJC_CKINFO warehouse(Tdm::current());
        if (!warehouse.LoadById(id))
            cs::RaiseError(QStringLiteral("仓库不存在"));
        number_->setText(warehouse.CK_NO().trimmed());
        name_->setText(warehouse.CK_MC());
        remark_->setText(warehouse.CK_BZ());
        counted_->setChecked(warehouse.ck_jsf() != 0);
    }

    save_ = new QPushButton(QStringLiteral("保存"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    save_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // A view-only operator may look at the card but not write it.
    const Tkh_yhyinfo* op = cs::CurrentOperator();
    save_->setEnabled(op && cs::CommandAllowed(*op, QStringLiteral("仓库资料.保存")));
    connect(save_, &QPushButton::clicked, this, &Tfrm_ckdj::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("仓库编号："), number_);
    fields->addRow(QStringLiteral("仓库名称："), name_);
    fields->addRow(QStringLiteral("备    注："), remark_);
    fields->addRow(QString(), counted_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    number_->setFocus();
}

cs::WarehouseCard Tfrm_ckdj::card() const
{
    return {id_, number_->text(), name_->text(), remark_->text(), counted_->isChecked()};
}

bool Tfrm_ckdj::save()
{
    int id = 0;
    if (!cs::runCommand([&] {
            cs::RequireCommandRight(QStringLiteral("仓库资料.保存"));
            id = cs::SaveWarehouse(Tdm::current(), card());
        }))
        return false;
    savedId_ = id;
    cs::messages().info(QStringLiteral("保存成功"), QStringLiteral("提示"));
    accept();
    return true;
}
