/*
 * Builds the warehouse card. It has four fields, which are filled from the stored TJC_CKINFO row
 * when the id is positive and then laid out through CardDialog's addField and addButtons. card()
 * gathers the id and the fields into a cs::WarehouseCard, and write() hands it to
 * cs::SaveWarehouse and returns what that call returns.
 */
#include "ui/inventory/Tfrm_ckdj.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_CKINFO.h"
#include "core/base/Errors.h"

#include <QCheckBox>
#include <QLineEdit>

Tfrm_ckdj::Tfrm_ckdj(int id, QWidget* parent) : CardDialog(QStringLiteral("仓库资料登记"), parent), id_(id)
{
    number_ = new QLineEdit(this);
    number_->setMaxLength(5);
    name_ = new QLineEdit(this);
    name_->setMaxLength(20);
    remark_ = new QLineEdit(this);
    remark_->setMaxLength(50);
    counted_ = new QCheckBox(QStringLiteral("计算仓"), this);

    if (id > 0) {
        TJC_CKINFO warehouse(Tdm::current());
        // A positive id with no stored row stops construction with cs::Error, so no card opens on
        // a missing warehouse.
        if (!warehouse.LoadById(id))
            cs::RaiseError(QStringLiteral("仓库不存在"));
        number_->setText(warehouse.CK_NO().trimmed());
        name_->setText(warehouse.CK_MC());
        remark_->setText(warehouse.CK_BZ());
        counted_->setChecked(warehouse.ck_jsf() != 0);
    }

    addField(QStringLiteral("仓库编号："), number_);
    addField(QStringLiteral("仓库名称："), name_);
    addField(QStringLiteral("备    注："), remark_);
    addField(QString(), counted_);
    addButtons(number_, QStringLiteral("仓库资料.保存"));
}

cs::WarehouseCard Tfrm_ckdj::card() const { return {id_, number_->text(), name_->text(), remark_->text(), counted_->isChecked()}; }

int Tfrm_ckdj::write() { return cs::SaveWarehouse(Tdm::current(), card()); }
