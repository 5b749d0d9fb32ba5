#pragma once
// "客户价格": the price records whose customer name or mnemonic contains the
// first text and whose item model or name contains the second. Enter in the
// first field moves on, Enter in the second searches; the grid's popup menu
// exports the rows ("导出EXCEL").
#include "core/db/DataSet.h"
#include "ui/trade/HostedPriceScreen.h"

class QLineEdit;
class TGrid;

class Tfrm_khjg : public HostedPriceScreen {
    Q_OBJECT
public:
    explicit Tfrm_khjg(QWidget* parent = nullptr);

    void search(); // "查找"

    QLineEdit* partyText() const { return party_; }
    QLineEdit* itemText() const { return item_; }
    TGrid* grid() const { return grid_; }

private:
    cs::DataSet rows_;
    QLineEdit* party_ = nullptr;
    QLineEdit* item_ = nullptr;
    TGrid* grid_ = nullptr;
};
