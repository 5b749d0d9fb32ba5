#include "SheetTargets.h"

#include "core/base/Errors.h"
#include "core/io/SheetReader.h"

namespace fuzz {

bool ReadSpreadsheet(const QString& path)
{
    bool first = true;
    try {
        cs::ReadFirstSheet(path);
    } catch (const cs::Error&) {
        first = false;
    }
    cs::ReadSheets(path); // its refusal is the run's
    return first;
}

} // namespace fuzz
