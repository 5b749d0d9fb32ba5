/*
 * Paints a laid-out report on a paged device, turning millimetres into device pixels through the
 * device's logical DPI. PaintReport sets the page layout before painting begins and starts a
 * device page before each report page after the first; WriteReportPdf lets WritePdfFile supply the
 * PDF writer and paints into it.
 */
#include "print/TemplatePainter.h"

#include "print/PdfFile.h"
#include "print/PrintFont.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace cs {
namespace {

// Text keeps this distance (mm) from the sides of its rectangle, so a
// bordered cell does not touch its frame.
constexpr qreal kTextInset = 0.8;

void paintItem(QPainter& painter, const PlacedItem& item, qreal pxPerMm, const QString& family, QPagedPaintDevice* device)
{
    // Both corners scale alike: at 300 dpi pxPerMm is about 11.81, so a 30 mm cell becomes about
    // 354 px wide.
    const QRectF rect(item.rect.topLeft() * pxPerMm, item.rect.bottomRight() * pxPerMm);
    QPen pen(Qt::black);
    pen.setWidthF(item.penWidth * pxPerMm);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (item.kind) {
    case TemplateItem::Kind::Line: painter.drawLine(rect.topLeft(), rect.bottomRight()); return;
    case TemplateItem::Kind::Box: painter.drawRect(rect); return;
    case TemplateItem::Kind::Text: break;
    }
    // A text's border is drawn before its text, so the text sits on top of the frame.
    if (item.border)
        painter.drawRect(rect);
    if (item.text.isEmpty())
        return;
    painter.setFont(QFont(PrintFont(item.fontSize, item.bold, family), device));
    // The inset is horizontal only; vertical alignment uses the full height.
    const QRectF inner = rect.adjusted(kTextInset * pxPerMm, 0, -kTextInset * pxPerMm, 0);
    painter.drawText(inner, int(item.alignment) | (item.wrap ? Qt::TextWordWrap : 0), item.text);
}

} // namespace

int PaintReport(const RenderedReport& report, QPagedPaintDevice* device)
{
    // Set before begin(), so the first page already uses the report's page.
    device->setPageLayout(report.pageLayout);
    QPainter painter;
    if (!painter.begin(device))
        return 0;
    // The X resolution serves both axes.
    const qreal pxPerMm = device->logicalDpiX() / 25.4;
    for (int p = 0; p < report.pages.size(); ++p) {
        if (p > 0)
            device->newPage();
        for (const PlacedItem& item : report.pages[p])
            paintItem(painter, item, pxPerMm, report.fontFamily, device);
    }
    painter.end();
    return int(report.pages.size());
}

void WriteReportPdf(const QString& path, const RenderedReport& report)
{
    WritePdfFile(path, report.title, report.pageLayout, [&report](QPdfWriter& writer) { PaintReport(report, &writer); });
}

} // namespace cs
