#pragma once
// Rounding a number to the scale of the column it is stored in. Nearly every
// value a document line carries has that scale already: those come back as
// they are without going through decimal text, the rest are rounded half away
// from zero on their shortest decimal form (RoundHalfAway).
#include "core/base/NumberText.h"

#include <cmath>

namespace cs {

inline double RoundToScale(double value, int decimals)
{
    const double scale = decimals == 4 ? 1e4 : std::pow(10.0, decimals);
    // Below 1e11 a double equal to a whole count of 10^-decimals is that
    // decimal's nearest double, so its shortest form has no more decimals.
    if (std::fabs(value) < 1e11 && std::nearbyint(value * scale) / scale == value)
        return value;
    return RoundHalfAway(value, decimals);
}

} // namespace cs
