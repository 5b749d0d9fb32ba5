#pragma once
// A grid as a printable document: a table of the grid's display texts whose
// title row repeats on every page, under a page header of centred lines (the
// title, an empty line, the date). The print preview and the PDF writer paint
// the same document, page by page.
#include <QFont>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QVector>

#include <memory>

class QPagedPaintDevice;

namespace cs {

struct PrintColumn {
    QString title;
    int width = 80; // screen pixels
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The table of the grid: one title row (repeated on each page) and one row
// per grid row, each row holding one display text per column.
std::unique_ptr<QTextDocument> BuildGridDocument(const QVector<PrintColumn>& columns, const QVector<QStringList>& rows);

class GridDocument {
public:
    GridDocument(const QString& title, const QString& date, const QVector<PrintColumn>& columns, const QVector<QStringList>& rows);

    QTextDocument& body() { return *body_; }
    // The header painted at the top of every page: title, "", date.
    QStringList headerLines() const { return {title_, QString(), date_}; }
    static QFont headerFont();
    // A4, portrait unless the table is wider than a portrait page.
    QPageLayout suitablePageLayout() const;

    // Lays the document out for the device's page and paints every page.
    // Returns the number of pages.
    int paint(QPagedPaintDevice* device);

private:
    QString title_, date_;
    int tableWidth_ = 0; // screen pixels
    std::unique_ptr<QTextDocument> body_;
};

// Writes the document as a PDF file; raises "错误:..." when the file cannot be written.
void WriteGridPdf(const QString& path, GridDocument& document);

} // namespace cs
