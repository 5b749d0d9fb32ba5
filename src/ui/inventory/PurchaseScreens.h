// Screens: Tfrm_rkdgl, Tfrm_cgthd.
#pragma once
// The purchase document screens: receipt ("采购入库单") and return
// ("采购退货单"), on the shared document frame.
#include "ui/document/DocumentScreen.h"

// The purchase receipt: goods received from a supplier, with or against
// purchase orders, with the payment made at once.
class Tfrm_rkdgl : public cs::DocumentScreen {
    Q_OBJECT
public:
    explicit Tfrm_rkdgl(QWidget* parent = nullptr);

    void newDocument();    // "新增"
    void pickOrderLines(); // "订单选择"

protected:
    void buildBottom() override;
    void buildCommands() override;
    void fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick) override;
};

// The purchase return: goods sent back to a supplier; any item, no price
// proposal, no payment fields.
class Tfrm_cgthd : public cs::DocumentScreen {
    Q_OBJECT
public:
    explicit Tfrm_cgthd(QWidget* parent = nullptr);

protected:
    void buildCommands() override;
    void fillItem(cs::DraftRow& row, int itemId, bool fromQuickPick, bool byDoubleClick) override;
    bool regionItemsOnly() const override { return false; }
};
