#include "ui/frame/ChineseFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

bool UseChineseFont()
{
    const QString family = QStringLiteral("Noto Sans CJK SC");
    if (!QFontDatabase::families().contains(family))
        return false;
    // Keep the platform's size, whether it is given in points or pixels.
    QFont font = QApplication::font();
    font.setFamily(family);
    QApplication::setFont(font);
    return true;
}
