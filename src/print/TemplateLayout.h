#pragma once
// A template filled with data and laid out on pages: every item placed in
// millimetres on its page with its final text. Laying out needs no font: the
// bands have fixed heights, so the same data always breaks into the same
// pages, and the preview, the printer and the PDF show the same pages.
#include "core/io/PrintData.h"
#include "print/TemplateFormat.h"

#include <QStringList>

namespace cs {

struct PlacedItem {
    TemplateItem::Kind kind = TemplateItem::Kind::Text;
    QRectF rect; // mm from the top left of the printable area
    QString text;
    qreal fontSize = 10;
    bool bold = false;
    bool border = false;
    bool wrap = false;
    Qt::Alignment alignment;
    qreal penWidth = 0.2;
};

struct RenderedReport {
    QString title;
    QPageLayout pageLayout;
    QString fontFamily;
    QVector<QVector<PlacedItem>> pages;
    // Variables and fields the template names but the data does not hold
    // (they print empty); the template editor lists them.
    QStringList missing;
};

// Fills and paginates. The built-in variables {页码} and {总页数} give the
// page's number and the number of pages.
RenderedReport RenderTemplate(const ReportTemplate& tpl, const PrintData& data);

// The text a value prints as: dates through a date format (yyyy-MM-dd by
// default), numbers through a mask (CellText), anything else as it is.
QString PrintedText(const QVariant& value, const QString& format);

} // namespace cs
