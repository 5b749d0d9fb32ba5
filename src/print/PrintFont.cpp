#include "PrintFont.h"

#include <QFontDatabase>

namespace cs {
namespace {

// In order of preference: the desktop's own Song face, then the Noto faces
// that also carry the Latin digits, so every cell of a row has the same height.
const QStringList& chineseFamilies()
{
    static const QStringList families{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                                      QStringLiteral("Noto Sans CJK SC")};
    return families;
}

} // namespace

QString ChinesePrintFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : chineseFamilies())
        if (installed.contains(f))
            return f;
    return {};
}

QFont PrintFont(qreal points, bool bold, const QString& preferred)
{
    QStringList families = chineseFamilies();
    if (!preferred.isEmpty())
        families.prepend(preferred);
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace cs
