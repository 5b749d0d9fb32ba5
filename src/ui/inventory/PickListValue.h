#pragma once
// Picking one value of a value list ("区域", "采购员", "计量单位", ...) for a
// field: the screen "基本资料" opened on that list, where the user may also
// add, edit and delete values before choosing.
#include <QString>

class QWidget;

// The chosen value; empty when the screen is closed without a choice.
QString PickListValue(const QString& listName, QWidget* parent);
