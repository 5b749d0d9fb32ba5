#pragma once
// What the three spreadsheet targets (xlsx, xls, csv) share: every input is
// written as a file and read through both entry points the imports use.
#include "FuzzTarget.h"

namespace fuzz {

// Reads the file as ReadFirstSheet and ReadSheets do; true when both read it.
bool ReadSpreadsheet(const QString& path);

} // namespace fuzz
