/*
 * Finds a desktop calculator and its icon. FindCalculator probes executable names in a fixed order
 * and returns the first path found. CalculatorIcon prefers the theme's icon.
 */
#include "ui/widgets/Calculator.h"

#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace cs {

QString FindCalculator()
{
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QIcon CalculatorIcon()
{
    // A null icon means the theme lacks it, so a 16×16 one is painted instead.
    const QIcon themed = QIcon::fromTheme(QStringLiteral("accessories-calculator"));
    if (!themed.isNull())
        return themed;
    // A case with a display and a 3×3 key pad.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(225, 225, 225));
    p.drawRect(2, 0, 11, 15);
    p.fillRect(4, 2, 8, 3, QColor(160, 200, 160));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.fillRect(4 + c * 3, 7 + r * 3, 2, 2, QColor(60, 60, 60));
    // Painting is ended before the pixmap becomes an icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace cs
