#pragma once
// Choosing items for a document line: the pick dialog "物品选择" (or, with
// `compact`, the smaller "物品供选"), shown modally.
#include "core/entities/TJC_WPINFO.h"

#include <QString>
#include <memory>
#include <vector>

class QWidget;

// What the dialog's search lists, besides the search text and category:
inline constexpr int kPickAllItems = 0;       // every enabled item that is no category
inline constexpr int kPickWarehouseItems = 1; // items whose default warehouse is warehouseId (0: all)
inline constexpr int kPickRegionItems = 2;    // items of the party's region, until "显示所有物料" is ticked
inline constexpr int kPickPartyItems = 3;     // items with a price record of partyId ("只显示供应商设置的物料" ticked)

struct ItemPickOptions {
    int mode = kPickAllItems;
    int warehouseId = 0;
    QString region;  // kPickRegionItems: "" lists the items without a region
    int partyId = 0; // the document's party: its price records, and kPickPartyItems
    QString title;   // the window title; empty: the dialog's own
    bool compact = false;
};

// Shows the dialog; a non-empty search text is searched at once. Returns one
// loaded item per chosen row, in order; empty when cancelled. The int form
// gives no warehouse, region or party: mode 1 then lists every item, mode 2
// the items without a region, mode 3 none.
std::vector<std::unique_ptr<TJC_WPINFO>> PickItems(const ItemPickOptions& options, const QString& searchText, QWidget* parent = nullptr);
std::vector<std::unique_ptr<TJC_WPINFO>> PickItems(int mode, const QString& searchText, QWidget* parent = nullptr);
