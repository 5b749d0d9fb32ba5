#pragma once
// The selection screen the list restriction "基本信息授权表" adds parties
// from: the top level of the party tree, customers and suppliers alike, chosen
// by selecting rows. Authorising a top-level party opens everything below it.
#include "ui/widgets/RestrictionGridPicker.h"

using PartyRestrictionBox = RestrictionGridPicker;

// The picker registered under kind "单位".
QVector<RestrictionChoice> PickRestrictedParties(QWidget* parent);
