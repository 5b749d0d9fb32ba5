/*
 * Builds the card for one value-list entry: a read-only list field and a value field of at most 30
 * characters, filled from the stored row when id is above 0. entry() packs id, list and value, and
 * write() saves that entry.
 */
#include "ui/inventory/Tfrm_jbzldj.h"

#include "core/db/Tdm.h"
#include "core/entities/TJC_QTLX.h"
#include "core/base/Errors.h"

#include <QLineEdit>

Tfrm_jbzldj::Tfrm_jbzldj(int id, const QString& list, QWidget* parent) : CardDialog(QStringLiteral("基本资料登记"), parent), id_(id)
{
    list_ = new QLineEdit(list, this);
    list_->setReadOnly(true);
    value_ = new QLineEdit(this);
    value_->setMaxLength(30);

    if (id > 0) {
        TJC_QTLX row(Tdm::current());
        if (!row.LoadById(id))
            cs::RaiseError(QStringLiteral("记录不存在"));
        // For an existing value the stored list replaces the list passed in.
        list_->setText(row.ZDLX());
        value_->setText(row.SVALUE());
    }

    addField(QStringLiteral("类型："), list_);
    addField(QStringLiteral("摘要："), value_);
    addButtons(value_);
}

cs::ValueListEntry Tfrm_jbzldj::entry() const { return {id_, list_->text(), value_->text()}; }

int Tfrm_jbzldj::write() { return cs::SaveValueListEntry(Tdm::current(), entry()); }
