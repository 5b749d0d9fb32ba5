#pragma once
// The one preview window of printed documents: the pages of a filled
// template, "打印" to a printer, "保存为PDF" and "关闭". Every screen that
// prints through a template opens it with PrintWithTemplate.
#include "print/TemplateLayout.h"

#include <QDialog>
#include <QPrinter>

#include <functional>

class QPrintPreviewWidget;
class Tdm;

namespace cs {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(RenderedReport report, QWidget* parent = nullptr);

    const RenderedReport& report() const { return report_; }
    // Writes the pages to `path`; a failure is shown and gives false.
    bool savePdf(const QString& path);

public Q_SLOTS:
    void print();
    void saveAsPdf();

private:
    RenderedReport report_;
    QPrinter printer_;
    QPrintPreviewWidget* view_ = nullptr;
};

// Asks for the PDF file to write; empty means cancelled. The default shows a
// save dialog; tests install their own. nullptr restores the dialog.
using PdfFileAsker = std::function<QString(QWidget* parent, const QString& suggestedName)>;
void SetPdfFileAsker(PdfFileAsker asker);

// Reads the template (the data directory's edited copy when there is one),
// fills it with `data` and shows the preview until it is closed. A template
// that cannot be read is reported and gives false.
bool PrintWithTemplate(QWidget* parent, const QString& templateName, const PrintData& data);

// "打印(&P)" of a stored receipt, return, delivery or sales return: its own
// template and data. Errors are reported; false when nothing was shown.
bool PrintStoredDocument(QWidget* parent, Tdm& dm, int documentId);

} // namespace cs
