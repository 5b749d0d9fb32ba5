#pragma once
// Decimal rounding of binary numbers: the value is taken at its shortest exact
// decimal form (2.675 stays 2.675, not 2.67499...) and rounded half away from zero.
#include <QString>

namespace cs {

double RoundHalfAway(double value, int decimals);
// The rounded value as text with exactly `decimals` digits after the point.
QString FormatFixed(double value, int decimals);

} // namespace cs
