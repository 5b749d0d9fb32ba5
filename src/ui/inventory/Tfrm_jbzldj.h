#pragma once
// The card of one value of a value list: the list it belongs to (fixed) and
// the value. 保存 writes it in one command and closes the card.
#include "core/inventory/ValueListCommands.h"
#include "ui/widgets/CardDialog.h"

class QLineEdit;

class Tfrm_jbzldj : public CardDialog {
    Q_OBJECT
public:
    // id 0 starts a new value of `list`; any other loads that value (and its
    // list) from Tdm::current() and throws cs::Error when it does not exist.
    Tfrm_jbzldj(int id, const QString& list, QWidget* parent = nullptr);

    cs::ValueListEntry entry() const;

    QLineEdit* listEdit() const { return list_; }
    QLineEdit* valueEdit() const { return value_; }

private:
    int write() override;

    int id_ = 0;
    QLineEdit* list_ = nullptr;
    QLineEdit* value_ = nullptr;
};
