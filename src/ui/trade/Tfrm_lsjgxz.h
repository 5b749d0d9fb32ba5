#pragma once
// "历史价格选择": the prices of earlier documents of a party and an item,
// read-only, newest first; "选中" takes the current row's price.
#include "core/db/DataSet.h"

#include <QDialog>
#include <optional>

class TGrid;

class Tfrm_lsjgxz : public QDialog {
    Q_OBJECT
public:
    // `rows` holds sub_wpdj (price), djrq (date) and sub_wpsl (quantity).
    explicit Tfrm_lsjgxz(cs::DataSet rows, QWidget* parent = nullptr);

    void choose(); // "选中"
    std::optional<double> chosen() const { return chosen_; }
    TGrid* grid() const { return grid_; }

private:
    cs::DataSet rows_;
    TGrid* grid_ = nullptr;
    std::optional<double> chosen_;
};

// What a document screen's price button opens: the earlier prices of the
// item with the party on documents of the screen's kind (documentType, e.g.
// DocType::PurchaseReceipt or SalesDelivery). Without a party or an
// item it says "物品名称，单位名称不能为空!!!". Returns the chosen price, or
// nothing when the dialog was closed without one.
std::optional<double> ChooseHistoryPrice(int partyId, int itemId, int documentType, QWidget* parent = nullptr);
