#pragma once
// The picker of the list restriction's item tab: the top-level categories,
// ticked in a list; an operator under restriction sees the items below the
// categories listed for him.
#include "ui/widgets/RestrictionGridPicker.h"

using ItemCategoryPicker = RestrictionGridPicker;

// The picker registered under "物料", modally: the ticked categories (the
// current one when none is ticked) with the item number as code, the name,
// the 5-character tree code and the ID; empty when cancelled.
QVector<RestrictionChoice> PickItemCategories(QWidget* parent);
