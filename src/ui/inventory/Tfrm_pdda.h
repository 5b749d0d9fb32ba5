#pragma once
// "盘点档案": stock-take sheets. Generate the sheet of a date, count items
// in the grid ("盘点数量" is the only editable column; each count is saved
// as it is entered) or import counts from a spreadsheet, and adjust a
// warehouse once ("调整库存", after a question) into posted loss and overflow
// reports, which the answer names.
#include "core/db/DataSet.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TGrid;

class Tfrm_pdda : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_pdda(QWidget* parent = nullptr);
    static void open(QWidget* parent);

    void generate();     // "生成盘点单"
    void deleteSheet();  // "删除"
    void adjust();       // "调整库存"
    void importCounts(); // "导入盘点数量"

    // The sheet chosen on the left; invalid when there is none.
    QDate sheetDate() const;
    void chooseSheet(const QDate& date);
    void chooseWarehouse(const QString& name);
    void chooseCategory(const QString& code);

    QDateEdit* dateEdit() const { return date_; }
    QComboBox* warehouseBox() const { return warehouse_; }
    QListWidget* sheetList() const { return sheets_; }
    QTreeWidget* categoryTree() const { return tree_; }
    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& caption) const;

private:
    void loadSheets(const QDate& keep = {});
    void showRows();
    void countEdited(int row, const QString& field);
    // The chosen sheet and warehouse; "请指定仓库名称" when no warehouse is chosen.
    bool chosenSheetAndWarehouse(QDate* date, int* warehouse) const;

    QDateEdit* date_ = nullptr;
    QComboBox* warehouse_ = nullptr;
    QListWidget* sheets_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    TGrid* grid_ = nullptr;
    cs::DataSet rows_;
    cs::DataSet categories_;
    QString category_;
    bool mayChange_ = true;
};
