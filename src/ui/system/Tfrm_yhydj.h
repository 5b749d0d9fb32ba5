#pragma once
// The operator card "业务员登记": code, name, phone and the three flags of one
// operator. A new card saves one operator after another until it is closed;
// an edited card closes once saved.
#include "core/system/Operators.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class Tfrm_yhydj : public QDialog {
    Q_OBJECT
public:
    // autoid 0 starts a new operator (may log in, no administrator); any
    // other loads that operator from Tdm::current() and throws cs::Error
    // when the read fails.
    explicit Tfrm_yhydj(int autoid, QWidget* parent = nullptr);

    // The 确定 command. True when saved.
    bool save();
    // The card as the fields hold it now.
    cs::OperatorCard card() const;
    // The operator last saved by this card; 0 before the first save.
    int savedId() const { return savedId_; }

    QLineEdit* codeEdit() const { return code_; }
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* phoneEdit() const { return phone_; }
    QCheckBox* mayLogInBox() const { return mayLogIn_; }
    QCheckBox* administratorBox() const { return administrator_; }
    QCheckBox* listRestrictedBox() const { return listRestricted_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void fill(const cs::OperatorCard& card);

    cs::OperatorCard loaded_; // keeps what the card does not show (the region)
    int savedId_ = 0;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QCheckBox* mayLogIn_ = nullptr;
    QCheckBox* administrator_ = nullptr;
    QCheckBox* listRestricted_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
