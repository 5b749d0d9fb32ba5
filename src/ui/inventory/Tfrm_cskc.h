// Screens: Tfrm_cskc, Tfrm_cskcdj.
#pragma once
// "初始库存数量": the opening stock of the items of one level of the item
// tree in a warehouse. Double-click goes down into a category, or opens the
// dialog "初始数量登记" on an item when a warehouse is chosen; "返回" goes
// back up a level and closes at the top.
#include "core/db/DataSet.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class TGrid;

namespace cs {
class CodeLevelDrill;
}

class Tfrm_cskc : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_cskc(QWidget* parent = nullptr);
    static void open(QWidget* parent);

    void chooseWarehouse(const QString& name);
    void find();        // "查找"
    void back();        // "返回"
    void exportExcel(); // "导出Excel"
    // Double-click on grid row `row`.
    void openRow(int row);

    QComboBox* warehouseBox() const { return warehouse_; }
    QLineEdit* keywordEdit() const { return keyword_; }
    TGrid* grid() const;
    // The level codes from the top to the level listed.
    const QStringList& levels() const;

private:
    void openItem(int row);
    int warehouseId() const;

    QComboBox* warehouse_ = nullptr;
    QLineEdit* keyword_ = nullptr;
    cs::CodeLevelDrill* drill_ = nullptr;
};

// "初始数量登记": quantity and price of one item's opening stock in a warehouse.
class Tfrm_cskcdj : public QDialog {
    Q_OBJECT
public:
    Tfrm_cskcdj(int warehouseId, int itemId, double quantity, double price, QWidget* parent = nullptr);

    QLineEdit* quantityEdit() const { return quantity_; }
    QLineEdit* priceEdit() const { return price_; }
    QLineEdit* amountEdit() const { return amount_; }
    // "确定": enters the stock in one transaction and closes with OK; on a
    // refusal the error is shown and the dialog stays open.
    bool confirm();

private:
    int warehouseId_, itemId_;
    QLineEdit* quantity_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* amount_ = nullptr;
};
