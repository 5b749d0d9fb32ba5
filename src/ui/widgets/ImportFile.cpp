/*
 * Every import's file choice goes through one shared asker; the open dialog is used only while no
 * asker is installed.
 */
#include "ui/widgets/ImportFile.h"

#include <QFileDialog>

namespace {

ImportFileAsker& fileAsker()
{
    static ImportFileAsker asker;
    return asker;
}

} // namespace

void SetImportFileAsker(ImportFileAsker asker) { fileAsker() = std::move(asker); }

QString AskForImportFile(QWidget* parent, const QString& title)
{
    // An empty asker tests false: the default, or one reset with nullptr.
    if (fileAsker())
        return fileAsker()(parent);
    return QFileDialog::getOpenFileName(parent, title, QString(), QStringLiteral("电子表格 (*.xlsx *.xls *.csv *.txt);;所有文件 (*)"));
}
