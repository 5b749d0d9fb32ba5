#pragma once
// "物品供选": the smaller item pick dialog, without price records.
#include "ui/inventory/ItemPickDialog.h"

class Tfrm_wpgx : public ItemPickDialog {
    Q_OBJECT
public:
    explicit Tfrm_wpgx(const ItemPickOptions& options, QWidget* parent = nullptr);
};
