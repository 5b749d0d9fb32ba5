#pragma once
// "物品选择": the item pick dialog of the documents. Beside the list it
// shows the price records of the current item (for the document's party,
// when one is given) once the price table exists, and "商品资料" opens the
// item management screen.
#include "ui/inventory/ItemPickDialog.h"

class Tfrm_wpxz : public ItemPickDialog {
    Q_OBJECT
public:
    explicit Tfrm_wpxz(const ItemPickOptions& options, QWidget* parent = nullptr);

    // "商品资料": the item management screen, modally; the list is searched again afterwards.
    void openItemManagement();

    // nullptr while the price table does not exist.
    TGrid* priceGrid() const { return priceGrid_; }

protected:
    void currentItemChanged(int itemId) override;

private:
    cs::DataSet prices_;
    TGrid* priceGrid_ = nullptr;
};
