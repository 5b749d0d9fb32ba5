#pragma once
// The fonts of everything printed. A printed document must carry its Chinese
// glyphs itself: the PDF writer and the offscreen platform have no font
// fallback, so a face without CJK glyphs prints empty boxes. The families are
// looked up in the font database (QtGui), without any widget.
#include <QFont>
#include <QString>
#include <QStringList>

namespace cs {

// The installed CJK face printing prefers ("宋体" where the desktop has it,
// else AR PL UMing, WenQuanYi Zen Hei, Noto CJK); empty when none is installed.
QString ChinesePrintFamily();

// A print font of `points`: `preferred` first (a template may name its own
// face), then the CJK faces, so every character of a line has a glyph.
QFont PrintFont(qreal points, bool bold = false, const QString& preferred = {});

} // namespace cs
