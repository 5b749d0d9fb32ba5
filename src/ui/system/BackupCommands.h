#pragma once
// "数据备份", "数据恢复" and "年结处理": the dialogs, questions, wait windows and
// messages around the core's backup, restore and year-end.
#include <QString>
#include <functional>

class QWidget;

namespace cs {

void RegisterBackupCommands();

// Asks for a backup file: a save dialog when `saving`, an open dialog
// otherwise; "" when the user cancels. Tests install their own; nullptr
// restores the file dialogs.
using BackupFileAsker = std::function<QString(QWidget* parent, bool saving)>;
void SetBackupFileAsker(BackupFileAsker asker);

} // namespace cs
