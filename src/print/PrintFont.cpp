#include "PrintFont.h"

#include <QFontDatabase>

namespace cs {
namespace {

// The CJK faces in order of preference: the desktop's own Song face, else Noto.
const QStringList& chineseFamilies()
{
    static const QStringList families{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                                      QStringLiteral("Noto Sans CJK SC")};
    return families;
}

// Where the Song face is missing, letters and digits come from a Latin face:
// Noto CJK shapes digits after letters into alternate glyphs that a PDF
// reader cannot map back to text, so a printed document number could not be
// found or copied in the PDF.
const QStringList& printFamilies()
{
    static const QStringList families = [] {
        QStringList f = chineseFamilies();
        f.insert(2, QStringLiteral("DejaVu Serif"));
        return f;
    }();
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
    QStringList families = printFamilies();
    if (!preferred.isEmpty())
        families.prepend(preferred);
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace cs
