#pragma once
// "基本信息授权表": the warehouses, items and parties one operator under list
// restriction may see, a tab each. Rows are added from the kind's selection
// screen (see RestrictionPickers.h) and deleted one at a time.
#include "core/db/DataSet.h"

#include <QDialog>
#include <array>

class QPushButton;
class QTabWidget;
class TGrid;

class Tfrm_jbxxsq : public QDialog {
    Q_OBJECT
public:
    // Reads the operator's rows from Tdm::current(); a failing read throws cs::Error.
    Tfrm_jbxxsq(int operatorId, QWidget* parent = nullptr);

    static void open(QWidget* parent, int operatorId);

    // The 新增 and 删除 commands on the active tab.
    void addRows();
    void deleteRow();

    QTabWidget* tabs() const { return tabs_; }
    // Tab i's grid: 0 仓库, 1 物料, 2 单位.
    TGrid* grid(int i) const { return pages_[i].grid; }
    QPushButton* addButton() const { return add_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* closeButton() const { return close_; }

private:
    struct Tab {
        QString kind; // LX
        cs::DataSet data;
        TGrid* grid = nullptr;
    };
    void load(Tab& tab);
    Tab& active();
    // 新增 needs a selection screen for the active tab's kind.
    void updateAddButton();

    int operatorId_;
    std::array<Tab, 3> pages_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* close_ = nullptr;
};
