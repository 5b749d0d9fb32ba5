#pragma once
// "物品管理": the category tree on the left and the items of the chosen node
// on the right, read in pages so a long list opens at once. Items are added,
// edited and deleted through the card "物品资料"; the grid's menu holds the
// bulk commands, the spreadsheet import and export, and "生产模块".
#include "core/db/DataSet.h"

#include <QVector>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGrid;

class Tfrm_wpgl : public QWidget {
    Q_OBJECT
public:
    // The screen name of the grid's column settings.
    static const QString kSettingsName;

    // Reads the tree and the top level from Tdm::current(); a failing read throws cs::Error.
    explicit Tfrm_wpgl(QWidget* parent = nullptr);

    // The commands of the buttons.
    void addItem();     // "新增.&A"
    void addCategory(); // "分类新增"
    void editItem();    // "编辑.&E"
    void deleteItem();  // "删除"
    void quit();        // "退出.&Q"
    // The find panel: "定位" makes the first row whose field contains the
    // text current, "过滤" lists only such rows.
    void locate();
    void filter();
    // The grid's menu.
    void cut();
    void paste();
    void updateTypes();
    void deleteSelected();
    void repairMarks();
    void setSafetyStock();
    void importExcel();
    void openComposition();

    // A click on a tree node lists its items; a double click on a category row opens its node.
    void showNode(QTreeWidgetItem* node);
    void openRow(int row);

    // The code of the node whose items are listed ("00000" at the top).
    QString currentNode() const { return node_; }
    // ID of the current row; 0 for an empty list.
    int currentItemId() const;
    const QVector<int>& cutItems() const { return cut_; }

    QTreeWidget* tree() const { return tree_; }
    TGrid* grid() const { return grid_; }
    QPushButton* button(const QString& text) const;
    QAction* menuAction(const QString& text) const;
    QMenu* contextMenu() const { return menu_; }
    QComboBox* searchField() const { return searchField_; }
    QLineEdit* searchText() const { return searchText_; }
    QCheckBox* everywhereBox() const { return everywhere_; }
    QLabel* statusLabel() const { return status_; }

Q_SIGNALS:
    // "退出.&Q": the screen has closed; its host puts it away.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFindPanel(QWidget* panel);
    void buildMenu();
    // Reads the list again: the node's items, or what the find panel's filter keeps.
    void load();
    // Reads the list again and makes the row of this item current (the last row for 0 or a missing item).
    void reloadAt(int itemId);
    void updateStatus();
    // Reads the tree again and shows the node shown before, or the top when it is gone.
    void rebuildTree();
    // The right to change items; a refusal has been shown when false.
    bool mayChange() const;
    // IDs of the selected rows, else of the current row.
    QVector<int> selectedIds() const;

    QString node_ = QStringLiteral("00000");
    QString filterField_, filterText_;
    bool filterEverywhere_ = false;
    QVector<int> cut_;
    cs::DataSet items_;
    QTreeWidget* tree_ = nullptr;
    TGrid* grid_ = nullptr;
    QMenu* menu_ = nullptr;
    QComboBox* searchField_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QCheckBox* everywhere_ = nullptr;
    QLabel* status_ = nullptr;
};
