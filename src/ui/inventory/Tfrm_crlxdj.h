#pragma once
// "出入类型登记": the name of an in/out type and whether it classifies other
// receipts (入库) or other issues (出库). 保存 writes it in one command and
// closes the dialog.
#include "core/inventory/InOutTypes.h"
#include "ui/widgets/CardDialog.h"

class QComboBox;
class QLineEdit;

class Tfrm_crlxdj : public CardDialog {
    Q_OBJECT
public:
    // id 0 starts a new type (a receipt type); any other loads it from
    // Tdm::current() and throws cs::Error when it does not exist.
    explicit Tfrm_crlxdj(int id, QWidget* parent = nullptr);

    cs::InOutTypeCard card() const;

    QLineEdit* nameEdit() const { return name_; }
    QComboBox* kindBox() const { return kind_; } // "入库", "出库"

private:
    int write() override;

    int id_ = 0;
    QLineEdit* name_ = nullptr;
    QComboBox* kind_ = nullptr;
};
