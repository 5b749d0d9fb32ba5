#pragma once
// "仓库资料登记": number, name, remark and the counted flag of one warehouse.
// 保存 writes the card in one command and closes the dialog; an operator who
// may only view warehouses cannot save.
#include "core/inventory/Warehouses.h"
#include "ui/widgets/CardDialog.h"

class QCheckBox;
class QLineEdit;

class Tfrm_ckdj : public CardDialog {
    Q_OBJECT
public:
    // id 0 starts a new warehouse; any other loads it from Tdm::current()
    // and throws cs::Error when it does not exist.
    explicit Tfrm_ckdj(int id, QWidget* parent = nullptr);

    cs::WarehouseCard card() const;

    QLineEdit* numberEdit() const { return number_; }
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* remarkEdit() const { return remark_; }
    QCheckBox* countedBox() const { return counted_; }

private:
    int write() override;

    int id_ = 0;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QCheckBox* counted_ = nullptr;
};
