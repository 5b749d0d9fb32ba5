/*
 * Builds a QTextDocument table from column titles and row texts, and paints it page by page under
 * centred header lines onto any paged device. GridDocument owns that table, sums the column widths
 * to choose between portrait and landscape A4, and re-lays the table out for each device it paints
 * on. WriteGridPdf hands the chosen layout and the paint step to WritePdfFile.
 */
#include "print/GridDocument.h"

#include "core/base/Errors.h"
#include "print/PdfFile.h"
#include "print/PrintFont.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextTable>

namespace cs {
namespace {

// Column widths are screen pixels, so they are compared with the printable width at 96 per inch.
// On A4 portrait with 15 mm margins, 180 mm is about 7.09 in, which is about 680 px.
constexpr qreal kScreenDpi = 96;

} // namespace

std::unique_ptr<QTextDocument> BuildGridDocument(const QVector<PrintColumn>& columns, const QVector<QStringList>& rows)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(PrintFont(9));
    // A zero margin puts the table at the painter's origin, so paint's header offset is exact.
    doc->setDocumentMargin(0);
    // With no columns the document holds no table, and paint draws only the header lines.
    if (columns.isEmpty())
        return doc;

    QTextTableFormat tf;
    // One header row makes the title row repeat at the top of each page when the document is
    // paginated.
    tf.setHeaderRowCount(1);
    tf.setBorder(0.5);
    tf.setBorderBrush(Qt::black);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setCellSpacing(0);
    tf.setCellPadding(3);
    tf.setAlignment(Qt::AlignHCenter);
    QVector<QTextLength> widths;
    for (const PrintColumn& c : columns)
        widths << QTextLength(QTextLength::FixedLength, c.width);
    tf.setColumnWidthConstraints(widths);

    QTextCursor cursor(doc.get());
    // One extra row is added for the title row, so grid row r lands in table row r + 1.
    QTextTable* table = cursor.insertTable(int(rows.size()) + 1, int(columns.size()), tf);

    // Sets the alignment on the cell's first block before inserting the text. Only the title cells
    // get the bold character format.
    auto put = [&](int r, int c, const QString& text, Qt::Alignment align, bool bold) {
        QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
        QTextBlockFormat bf;
        bf.setAlignment(align);
        cell.setBlockFormat(bf);
        if (bold) {
            QTextCharFormat cf;
            cf.setFontWeight(QFont::Bold);
            cell.insertText(text, cf);
        } else {
            cell.insertText(text);
        }
    };
    for (int c = 0; c < columns.size(); ++c)
        put(0, c, columns[c].title, Qt::AlignHCenter, true);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            put(r + 1, c, rows[r].value(c), columns[c].alignment, false);
    return doc;
}

GridDocument::GridDocument(const QString& title, const QString& date, const QVector<PrintColumn>& columns, const QVector<QStringList>& rows)
    : title_(title), date_(date), body_(BuildGridDocument(columns, rows))
{
    // This sum is used only by suitablePageLayout.
    for (const PrintColumn& c : columns)
        tableWidth_ += c.width;
}

QFont GridDocument::headerFont() { return PrintFont(10); }

QPageLayout GridDocument::suitablePageLayout() const
{
    const QMarginsF margins(15, 15, 15, 15);
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
    // The printable width is taken in inches, after the margins, so it can be converted with
    // kScreenDpi.
    const qreal printableInches = layout.paintRect(QPageLayout::Inch).width();
    // Example: nine columns of 80 px give 720 px, which is more than about 680 px, so the page
    // turns to landscape.
    if (tableWidth_ > printableInches * kScreenDpi)
        layout.setOrientation(QPageLayout::Landscape);
    return layout;
}

int GridDocument::paint(QPagedPaintDevice* device)
{
    QPainter painter;
    // If the device cannot be painted on, nothing is drawn and 0 pages are reported.
    if (!painter.begin(device))
        return 0;

    // Rebuilding the font for the device makes its point size come out at the device's resolution,
    // so the line height matches what is drawn.
    const QFont header(headerFont(), device);
    const QFontMetricsF fm(header, device);
    const qreal lineHeight = fm.lineSpacing();
    const QStringList lines = headerLines();
    // The header's lines plus half a line of space above the table.
    const qreal headerHeight = lineHeight * (lines.size() + 0.5);
    const qreal pageWidth = device->width();
    // The body is kept at least one line high, so the page count stays finite even when the header
    // fills the page.
    const qreal bodyHeight = qMax<qreal>(device->height() - headerHeight, lineHeight);

    // Lay the table out at the device's resolution so widths and fonts keep their physical size.
    body_->documentLayout()->setPaintDevice(device);
    body_->setPageSize(QSizeF(pageWidth, bodyHeight));
    // The layout is marked dirty so the table is laid out again for this device and page size,
    // because the same document may be painted on a preview and then on a PDF.
    body_->markContentsDirty(0, body_->characterCount());
    const int pages = body_->pageCount();

    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device->newPage();
        painter.setFont(header);
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRectF(0, i * lineHeight, pageWidth, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
        painter.save();
        // Shifts the slice of the body that starts at page * bodyHeight to just below the header.
        // For example, with bodyHeight 1000 on page 2, the translation is headerHeight - 2000, so
        // y = 2000 is drawn at headerHeight.
        painter.translate(0, headerHeight - page * bodyHeight);
        body_->drawContents(&painter, QRectF(0, page * bodyHeight, pageWidth, bodyHeight));
        painter.restore();
    }
    painter.end();
    return pages;
}

void WriteGridPdf(const QString& path, GridDocument& document)
{
    // The PDF's title is the first header line, which is the grid's title.
    WritePdfFile(path, document.headerLines().value(0), document.suitablePageLayout(),
                 [&document](QPdfWriter& writer) { document.paint(&writer); });
}

} // namespace cs
