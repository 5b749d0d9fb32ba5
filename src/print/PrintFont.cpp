#include "print/PrintFont.h"

#include <QFontDatabase>

namespace cs {
namespace {

// In order of preference: the desktop's own Song face, else a Ming face
// (the look of printed business forms), else the Noto faces; all carry the
// Latin letters and digits too. The Noto CJK faces come last: they give the
// Kangxi radicals the ideographs' own glyphs, and a PDF writer that maps each
// glyph back to its lowest code point then writes 工 as ⼯ and 日 as ⽇ into
// the text layer, so searching and copying the PDF would fail.
const QStringList& chineseFamilies()
{
    static const QStringList families{QStringLiteral("宋体"),
                                      QStringLiteral("SimSun"),
                                      QStringLiteral("AR PL UMing CN"),
                                      QStringLiteral("WenQuanYi Zen Hei"),
                                      QStringLiteral("Noto Serif CJK SC"),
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
    // Chinese and Latin text need no shaping; left on, Noto CJK turns digits
    // after letters into alternate glyphs that a PDF reader cannot map back
    // to text, so a document number could not be found or copied in the PDF.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace cs
