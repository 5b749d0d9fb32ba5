#pragma once
// The small card of one master-data record: captioned fields in a form, then
// 保存 and 取消. 保存 writes the card in one command, says "保存成功" and
// closes the card; a refused save shows why and leaves the card as it was.
#include <QDialog>
#include <QString>

class QFormLayout;
class QPushButton;

class CardDialog : public QDialog {
    Q_OBJECT
public:
    // The 保存 command. True when saved.
    bool save();
    // The ID written by the last save; 0 before it.
    int savedId() const { return savedId_; }
    QPushButton* saveButton() const { return save_; }

protected:
    CardDialog(const QString& title, QWidget* parent);

    // A field after its caption; an empty caption lines the field up under the others.
    void addField(const QString& caption, QWidget* field);
    // 保存 and 取消 under the fields, after which `first` has the focus. Given
    // a command right, only an operator holding it may save: the button is
    // disabled for the others and the save checks the right again.
    void addButtons(QWidget* first, const QString& right = {});

    // Writes the card as the fields hold it and returns the ID written;
    // throws cs::Error to refuse.
    virtual int write() = 0;

private:
    QFormLayout* fields_ = nullptr;
    QPushButton* save_ = nullptr;
    QString right_;
    int savedId_ = 0;
};
