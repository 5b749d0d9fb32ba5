#pragma once
// Entries of the value lists in JC_QTLX ("计量单位", "区域", "采购员", ...)
// that the party and item rules add on their own.
#include <QString>

class Tdm;

namespace cs {

// Adds `value` to `list` unless the list already holds it; an empty value
// adds nothing. New entries take the largest ID + 1 inside the writer lock.
void AddValueIfMissing(Tdm& dm, const QString& list, const QString& value);

} // namespace cs
