#pragma once
// What every grid offers beside itself: print preview, export to Excel and a
// remembered layout per screen and operator.
#include "print/GridDocument.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TGrid;

// Print preview of the grid's visible columns, in view order, under a page
// header of the title, an empty line and today's date.
void PrintGrid(TGrid* grid, const QString& title);
// The document PrintGrid previews: the grid's display texts, today's date.
std::unique_ptr<cs::GridDocument> GridToDocument(TGrid* grid, const QString& title);

// Writes every row to an .xlsx file the user names, keeping the columns as
// the user sees them. False when nothing was written.
bool ExportGridToExcel(TGrid* grid);
// Asks for the file to export to; empty means cancelled. The default shows a
// save dialog; tests install their own. nullptr restores the dialog.
using ExportFileAsker = std::function<QString(QWidget* parent)>;
void SetExportFileAsker(ExportFileAsker asker);

// The layout file is DataDir + screenName + "_" + operator name.
QString GridLayoutPath(const QString& screenName);
// Saving replaces the file's grid section; false when the file cannot be written.
bool SaveGridLayout(const QString& screenName, TGrid* grid);
// Columns are matched by field; fields the file does not know, or columns it
// does not name, stay as they are. A missing file changes nothing.
void RestoreGridLayout(const QString& screenName, TGrid* grid);
