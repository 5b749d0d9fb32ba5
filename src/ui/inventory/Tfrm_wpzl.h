#pragma once
// "物品资料": the item card, for a new item under a node or for a stored
// one. "保存" saves through the core command and, for a new item with
// "复制新增" ticked, stays open on a fresh record with the saved values.
// Enter moves on to the next field.
#include "core/inventory/Items.h"
#include "ui/widgets/EnterChain.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class Tfrm_wpzl : public QDialog {
    Q_OBJECT
public:
    // card.id 0: a new item under card.parentCode. Reads the value lists and
    // warehouses from Tdm::current(); a failing read throws cs::Error.
    explicit Tfrm_wpzl(const cs::ItemCard& card, QWidget* parent = nullptr);

    // "保存"; false when refused or failed (the message has been shown).
    bool save();
    // The fields as the card would save them.
    cs::ItemCard card() const;

    // Whether "保存" saved at least once, and the ID of the last item saved.
    bool saved() const { return savedId_ > 0; }
    int savedId() const { return savedId_; }

    QLineEdit* numberEdit() const { return number_; }
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* modelEdit() const { return model_; }
    QComboBox* specBox() const { return size_; }
    QComboBox* unitBox() const { return unit_; }
    QLineEdit* descriptionEdit() const { return description_; }
    QLineEdit* supplierEdit() const { return supplier_; }
    QPushButton* supplierButton() const { return supplierButton_; }
    QComboBox* regionBox() const { return region_; }
    QComboBox* buyerBox() const { return buyer_; }
    QComboBox* categoryBox() const { return category_; }
    QComboBox* attributeBox() const { return attribute_; }
    QComboBox* typeBox() const { return type_; }
    QLineEdit* locationEdit() const { return location_; }
    QLineEdit* mnemonicEdit() const { return mnemonic_; }
    QComboBox* warehouseBox() const { return warehouse_; }
    QDoubleSpinBox* safetyStockBox() const { return safetyStock_; }
    QDoubleSpinBox* salePriceBox() const { return salePrice_; }
    QDoubleSpinBox* purchasePriceBox() const { return purchasePrice_; }
    QDoubleSpinBox* lowerLimitBox() const { return lowerLimit_; }
    QDoubleSpinBox* upperLimitBox() const { return upperLimit_; }
    QCheckBox* stoppedBox() const { return stopped_; }
    QPlainTextEdit* notesEdit() const { return notes_; }
    QCheckBox* copyNewBox() const { return copyNew_; }
    QPushButton* saveButton() const { return save_; }
    QTabWidget* pages() const { return pages_; }
    // The input fields in the order Enter walks them.
    const QVector<QWidget*>& fieldChain() const { return chain_->fields(); }

private:
    void fill(const cs::ItemCard& card);
    void showSupplier(int partyId);
    // "...": the supplier list "单位登记".
    void pickSupplier();

    cs::ItemCard loaded_;
    int supplierId_ = 0;
    int savedId_ = 0;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* model_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* unit_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLineEdit* supplier_ = nullptr;
    QPushButton* supplierButton_ = nullptr;
    QComboBox* region_ = nullptr;
    QComboBox* buyer_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* attribute_ = nullptr;
    QComboBox* type_ = nullptr;
    QLineEdit* location_ = nullptr;
    QLineEdit* mnemonic_ = nullptr;
    QComboBox* warehouse_ = nullptr;
    QDoubleSpinBox* safetyStock_ = nullptr;
    QDoubleSpinBox* salePrice_ = nullptr;
    QDoubleSpinBox* purchasePrice_ = nullptr;
    QDoubleSpinBox* lowerLimit_ = nullptr;
    QDoubleSpinBox* upperLimit_ = nullptr;
    QCheckBox* stopped_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QCheckBox* copyNew_ = nullptr;
    QPushButton* save_ = nullptr;
    QTabWidget* pages_ = nullptr;
    EnterChain* chain_ = nullptr;
};
