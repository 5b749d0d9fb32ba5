#pragma once
// "供应商物料价格": page "按供应商查找" lists suppliers and the price
// records of the current one, page "按物品信息查找" the supplier records
// whose item name or model contains a text. "新增.&A", "编辑.&E" and "删除"
// act on the first page and need the right to change supplier prices.
#include "core/db/DataSet.h"
#include "ui/trade/HostedPriceScreen.h"

class PriceListPane;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TGrid;

class Tfrm_gyswljg : public HostedPriceScreen {
    Q_OBJECT
public:
    explicit Tfrm_gyswljg(QWidget* parent = nullptr);

    void addRecord();    // "新增.&A"
    void editRecord();   // "编辑.&E"
    void deleteRecord(); // "删除"
    void searchItems();  // "查找" of page "按物品信息查找"

    PriceListPane* pane() const { return pane_; }
    QTabWidget* pages() const { return pages_; }
    TGrid* itemGrid() const { return itemGrid_; }
    QLineEdit* itemSearch() const { return itemSearch_; }
    QPushButton* button(const QString& text) const;

private:
    // The first page is showing and the operator may change supplier prices.
    bool mayChange();

    PriceListPane* pane_ = nullptr;
    QTabWidget* pages_ = nullptr;
    cs::DataSet byItem_;
    TGrid* itemGrid_ = nullptr;
    QLineEdit* itemSearch_ = nullptr;
};
