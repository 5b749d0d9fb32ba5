/*
 * Builds the in/out type card: a name field and a two-choice kind box whose item data holds the
 * cs::InOutKind value. card() turns the current choice back into that kind, and write() saves the
 * card with cs::SaveInOutType.
 */
#include "ui/inventory/Tfrm_crlxdj.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_QTCRLX.h"
#include "core/base/Errors.h"

#include <QComboBox>
#include <QLineEdit>

Tfrm_crlxdj::Tfrm_crlxdj(int id, QWidget* parent) : CardDialog(QStringLiteral("出入类型登记"), parent), id_(id)
{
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
        // The stored code is trimmed and upper-cased before the compare, and any value other than
        // the issue code shows as receipt (index 0).
        const bool issue = type.djlb().trimmed().toUpper() == cs::InOutKindCode(cs::InOutKind::Issue);
        kind_->setCurrentIndex(issue ? 1 : 0);
    }

    addField(QStringLiteral("出入说明："), name_);
    addField(QStringLiteral("出入类型："), kind_);
    addButtons(name_);
}

cs::InOutTypeCard Tfrm_crlxdj::card() const { return {id_, name_->text(), cs::InOutKind(kind_->currentData().toInt())}; }

int Tfrm_crlxdj::write() { return cs::SaveInOutType(Tdm::current(), card()); }
