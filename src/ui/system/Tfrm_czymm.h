#pragma once
// "操作员密码更改": the logged-in operator changes his name and password.
#include <QDialog>

class QLineEdit;
class QPushButton;

class Tfrm_czymm : public QDialog {
    Q_OBJECT
public:
    // Reloads the current operator (there must be one) to show his name as stored.
    explicit Tfrm_czymm(QWidget* parent = nullptr);

    // What the menu calls; does nothing before a login.
    static void open(QWidget* parent);

    // The 保存 command. True when saved; the dialog stays open either way.
    bool save();

    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* oldPasswordEdit() const { return old_; }
    QLineEdit* newPasswordEdit() const { return new_; }
    QLineEdit* confirmationEdit() const { return confirmation_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Closing reads the operator again, so the session shows his name as saved.
    void done(int result) override;

private:
    QLineEdit* name_ = nullptr;
    QLineEdit* old_ = nullptr;
    QLineEdit* new_ = nullptr;
    QLineEdit* confirmation_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
