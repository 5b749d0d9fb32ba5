#pragma once
// What the item pick dialogs "物品选择" and "物品供选" share: a category tree,
// the search over number, name, model and specification, the row limit
// "显示行数", the variants of the options, and a paged list whose first
// column "供选" ticks several items. "选中" closes the dialog on the ticked
// items (or the current one), refusing categories.
#include "core/db/DataSet.h"
#include "ui/inventory/PickItems.h"

#include <QDialog>
#include <memory>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TGrid;

class ItemPickDialog : public QDialog {
    Q_OBJECT
public:
    // Reads the category tree from Tdm::current(); a failing read throws cs::Error.
    ItemPickDialog(const ItemPickOptions& options, const QString& title, QWidget* parent = nullptr);
    ~ItemPickDialog() override;

    void setSearchText(const QString& text);
    void search(); // "查找": under the current category
    void choose(); // "选中"

    // The items "选中" accepted, loaded; taken once.
    std::vector<std::unique_ptr<TJC_WPINFO>> takeChosen();

    QTreeWidget* tree() const { return tree_; }
    TGrid* grid() const { return grid_; }
    QLineEdit* searchEdit() const { return searchEdit_; }
    QSpinBox* rowLimitBox() const { return rowLimit_; }
    // Shown for a party: "只显示供应商设置的物料"; for the region variant: "显示所有物料".
    QCheckBox* partyItemsBox() const { return partyItems_; }
    QCheckBox* allItemsBox() const { return allItems_; }
    QPushButton* button(const QString& text) const;

protected:
    const ItemPickOptions& options() const { return options_; }
    QVBoxLayout* listArea() const { return listArea_; }
    QHBoxLayout* buttonRow() const { return buttons_; }
    // The list's current item changed (0 for none).
    virtual void currentItemChanged(int itemId);

private:
    void showNode(QTreeWidgetItem* node);

    ItemPickOptions options_;
    cs::DataSet items_;
    std::vector<std::unique_ptr<TJC_WPINFO>> chosen_;
    QTreeWidget* tree_ = nullptr;
    TGrid* grid_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QSpinBox* rowLimit_ = nullptr;
    QCheckBox* partyItems_ = nullptr;
    QCheckBox* allItems_ = nullptr;
    QVBoxLayout* listArea_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};
