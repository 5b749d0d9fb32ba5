// Screens: ItemTypeBox, SafetyStockBox.
#pragma once
// The small dialogs of the item list's bulk commands: "类型更新" chooses an
// item type, "安全库存设置" a safety stock.
#include <QDialog>

class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

class ItemTypeBox : public QDialog {
    Q_OBJECT
public:
    explicit ItemTypeBox(QWidget* parent = nullptr);
    // The type chosen when OK closed the dialog.
    QString chosenType() const;
    QRadioButton* typeButton(const QString& type) const;
    QPushButton* okButton() const { return ok_; }

private:
    // "确定": "请选择类型" while no type is chosen.
    void confirm();

    QPushButton* ok_ = nullptr;
};

class SafetyStockBox : public QDialog {
    Q_OBJECT
public:
    explicit SafetyStockBox(QWidget* parent = nullptr);
    double value() const;
    QDoubleSpinBox* valueBox() const { return value_; }
    QPushButton* okButton() const { return ok_; }

private:
    QDoubleSpinBox* value_ = nullptr;
    QPushButton* ok_ = nullptr;
};
