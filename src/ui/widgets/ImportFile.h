#pragma once
// Choosing the spreadsheet an import reads: one open dialog for every
// import of the program, which tests replace with their own asker.
#include <QString>
#include <functional>

class QWidget;

// Asks for the spreadsheet to read; empty means cancelled. The default shows
// an open dialog titled `title`; tests install their own. nullptr restores
// the dialog.
using ImportFileAsker = std::function<QString(QWidget* parent)>;
void SetImportFileAsker(ImportFileAsker asker);

QString AskForImportFile(QWidget* parent, const QString& title);
