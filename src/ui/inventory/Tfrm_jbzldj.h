#pragma once
// The card of one value of a value list: the list it belongs to (fixed) and
// the value. 保存 writes it in one command and closes the card.
#include "core/inventory/ValueListCommands.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class Tfrm_jbzldj : public QDialog {
    Q_OBJECT
public:
    // id 0 starts a new value of `list`; any other loads that value (and its
    // list) from Tdm::current() and throws cs::Error when it does not exist.
    Tfrm_jbzldj(int id, const QString& list, QWidget* parent = nullptr);

    // The 保存 command. True when saved.
    bool save();
    cs::ValueListEntry entry() const;
    int savedId() const { return savedId_; }

    QLineEdit* listEdit() const { return list_; }
    QLineEdit* valueEdit() const { return value_; }
    QPushButton* saveButton() const { return save_; }

private:
    int id_ = 0;
    int savedId_ = 0;
    QLineEdit* list_ = nullptr;
    QLineEdit* value_ = nullptr;
    QPushButton* save_ = nullptr;
};
