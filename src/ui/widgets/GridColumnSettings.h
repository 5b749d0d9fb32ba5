#pragma once
// The grid side of the per-operator column settings: what a screen calls when
// it opens (ApplyColumnSettings, or LoadColumnSettings on screens that rebuild
// their grid), when it closes (SaveColumnSettings), and from its context menu
// ("字段设置").
//
// A column marked "是否控制输入法" gets tag 1 and the configured input method's
// name (GridColumn::inputMethod), which the grid puts on the editors it opens
// for that column. Qt has no call that switches the desktop's input method
// for one field: the switching itself is the desktop input-method
// framework's, which keeps its state per window or field as configured there.
#include "core/system/ColumnSettings.h"

#include <QString>

class QMenu;
class TGrid;

// Writes the grid's layout file, then replaces the current operator's rows
// for the screen with one row per column in view order.
void SaveColumnSettings(const QString& screen, TGrid* grid);
// Rebuilds the grid's columns from the operator's rows, in their order, when
// there are exactly as many rows as columns; otherwise changes nothing.
void LoadColumnSettings(const QString& screen, const QString& operatorName, TGrid* grid);
// Restores the layout file, then gives every column that has a row its
// caption, width and visibility, and its input method when the row asks for one.
void ApplyColumnSettings(const QString& screen, const QString& operatorName, TGrid* grid);
// The dialog "设置字段" on the current operator's rows for the screen; returns when it closes.
void ShowColumnSettings(const QString& screen);
// Adds "字段设置" to a grid's context menu: the dialog, then the settings applied again.
void AddColumnSettingsAction(QMenu* menu, const QString& screen, TGrid* grid);
