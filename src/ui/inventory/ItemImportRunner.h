#pragma once
// "导入Excel" of the item list: the spreadsheet the user chooses becomes new
// items under a node, row by row, behind a progress window that can stop it.
#include <QString>

class QWidget;

// Imports the chosen file under `parentCode`. At the end it shows every
// refused row with its number and message at once, or "处理成功" when every
// row was saved. Returns the number of items saved.
int ImportItemsFromExcel(const QString& parentCode, QWidget* parent);
