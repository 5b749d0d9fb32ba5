#pragma once
// The item card of a stored item, for the screens that show an item.
class QWidget;

// Shows "物品资料" on the item modally, "保存" enabled only when editable;
// true when the card saved it.
bool ShowItemCard(int itemId, bool editable, QWidget* parent = nullptr);
