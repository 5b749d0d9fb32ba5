#pragma once
// "客户商品单价": customers on the left, the price records of the current
// customer on the right ("商品名称、型号规格：" filters them by model).
// Buttons "新增.&A", "编辑.&E", "删除", "导出Excel", "返回"; the records'
// popup menu: "全部更改价格", "选择更改价格", "批量删除", "导入". With
// only the view right of customer prices (level 1) the list is read-only:
// those commands are disabled.
#include "ui/trade/HostedPriceScreen.h"

class PriceListPane;
class QLineEdit;
class QMenu;
class QPushButton;
class QAction;

class Tfrm_khspdj : public HostedPriceScreen {
    Q_OBJECT
public:
    explicit Tfrm_khspdj(QWidget* parent = nullptr);

    void addRecord();            // "新增.&A"
    void editRecord();           // "编辑.&E"
    void deleteRecord();         // "删除"
    void filterRecords();        // "查找" of the item filter
    void changeAllPrices();      // "全部更改价格"
    void changeSelectedPrices(); // "选择更改价格"
    void deleteSelected();       // "批量删除"
    void importPrices();         // "导入"
    void exportRecords();        // "导出Excel"

    bool readOnly() const { return !mayChange_; }
    PriceListPane* pane() const { return pane_; }
    QLineEdit* itemFilter() const { return itemFilter_; }
    QPushButton* button(const QString& text) const;
    QAction* menuAction(const QString& text) const;

private:
    void changePrices(const QVector<int>& ids);

    bool mayChange_ = false;
    PriceListPane* pane_ = nullptr;
    QLineEdit* itemFilter_ = nullptr;
    QMenu* menu_ = nullptr;
};
