#pragma once
// The desktop calculator the status bar starts.
#include <QIcon>
#include <QString>

namespace cs {

// The path of the first calculator found in PATH (the GNOME, KDE, GTK and X
// ones, in that order); empty when none is installed.
QString FindCalculator();

// The theme's calculator icon, or a drawn one where the theme has none.
QIcon CalculatorIcon();

} // namespace cs
