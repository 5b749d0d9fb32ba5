#pragma once
// The login "用户登陆窗口": pick or type a name, give the password. A
// successful login makes that operator the current one.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QDate;
class QLabel;
class QLineEdit;
class QPushButton;

class Tfrm_login : public QDialog {
    Q_OBJECT
public:
    // Reads the names offered from Tdm::current(); a failing read throws cs::Error.
    explicit Tfrm_login(QWidget* parent = nullptr);

    // Shows the dialog until the user logs in (true: cs::CurrentOperator()
    // is set) or closes it (false).
    static bool run();

    // The line under the fields: lunar date, two blanks, weekday.
    static QString dateLine(const QDate& date);

    // The 确定 command: refusals are told and leave the dialog open.
    void login();

    QComboBox* nameBox() const { return name_; }
    QLineEdit* passwordEdit() const { return password_; }
    QLabel* dateLabel() const { return date_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* closeButton() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList names_;
    QComboBox* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLabel* date_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* close_ = nullptr;
};
