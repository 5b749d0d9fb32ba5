/*
 * Adds each parsed value to the running total as whole 1/10000 units.
 */
#include "core/frame/ExactSum.h"

#include "core/base/NumberText.h"

#include <cmath>

namespace cs {

void ExactSum::add(const QVariant& value)
{
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    // For example, " 1.23456" adds 12346 units.
    if (ok)
        units_ += std::llround(RoundHalfAway(d, 4) * 10000);
}

} // namespace cs
