/*
 * Shows a rendered report in a print preview with print, save-as-PDF and close. The preview paints
 * through PaintReport onto the dialog's own printer, which takes its page layout and document name
 * from the report; print reuses that printer after the print dialog. The PDF path comes from a
 * replaceable asker, a file dialog by default, which SetPdfFileAsker can swap. An existing file is
 * confirmed through messages() before writing. PrintWithTemplate and PrintStoredDocument build the
 * report first and return false only when building it fails.
 */
#include "ui/print/ReportPreview.h"

#include "core/frame/Messages.h"
#include "core/inventory/DocumentPrintData.h"
#include "print/TemplateFiles.h"
#include "print/TemplatePainter.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cs {
namespace {

const QString kCaption = QStringLiteral("提示");

QString askWithDialog(QWidget* parent, const QString& suggestedName)
{
    QFileDialog dialog(parent, QStringLiteral("保存为PDF"), suggestedName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF文件 (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The overwrite question is ours, asked through the message interface.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog gives an empty path, which saveAsPdf treats as no choice.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

PdfFileAsker& pdfFileAsker()
{
    // Initialised once. SetPdfFileAsker replaces the stored function for all later saves.
    static PdfFileAsker asker = askWithDialog;
    return asker;
}

} // namespace

// An empty asker restores the file dialog, so the asker is never left empty.
void SetPdfFileAsker(PdfFileAsker asker) { pdfFileAsker() = asker ? std::move(asker) : PdfFileAsker(askWithDialog); }

ReportPreview::ReportPreview(RenderedReport report, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), printer_(QPrinter::HighResolution)
{
    // completeBaseName drops only the last suffix, e.g. "月报.rpt" gives "月报" in the title.
    setWindowTitle(QStringLiteral("打印预览 - ") + QFileInfo(report_.title).completeBaseName());
    printer_.setPageLayout(report_.pageLayout);
    printer_.setDocName(report_.title);

    view_ = new QPrintPreviewWidget(&printer_, this);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { PaintReport(report_, p); });
    view_->fitToWidth();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(QStringLiteral("打印(&P)"), QDialogButtonBox::ActionRole);
    QPushButton* pdf = buttons->addButton(QStringLiteral("保存为PDF"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    connect(print, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdf, &QPushButton::clicked, this, &ReportPreview::saveAsPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* pages = new QLabel(QStringLiteral("共 %1 页").arg(report_.pages.size()), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pages);
    bottom->addWidget(buttons, 1);
    layout->addLayout(bottom);
    resize(900, 700);
}

void ReportPreview::print()
{
    QPrintDialog dialog(&printer_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PaintReport(report_, &printer_);
}

bool ReportPreview::savePdf(const QString& path)
{
    return runCommand([&] { WriteReportPdf(path, report_); });
}

void ReportPreview::saveAsPdf()
{
    const QString path = pdfFileAsker()(this, QFileInfo(report_.title).completeBaseName() + QStringLiteral(".pdf"));
    if (path.isEmpty())
        return;
    // The overwrite question is asked here because the file dialog was told not to ask it.
    if (QFileInfo::exists(path) && !messages().question(QStringLiteral("此文件已经存在了,覆盖吗？"), kCaption))
        return;
    if (savePdf(path))
        messages().info(QStringLiteral("已保存到 ") + path, kCaption);
}

bool PrintWithTemplate(QWidget* parent, const QString& templateName, const PrintData& data)
{
    RenderedReport report;
    if (!runCommand([&] { report = RenderTemplate(LoadTemplate(templateName), data); }))
        return false;
    ReportPreview preview(std::move(report), parent);
    preview.exec();
    // Returns true once the preview was shown, however the dialog was closed.
    return true;
}

bool PrintStoredDocument(QWidget* parent, Tdm& dm, int documentId)
{
    DocumentPrint print;
    if (!runCommand([&] { print = DocumentPrintData(dm, documentId); }))
        return false;
    return PrintWithTemplate(parent, print.templateName, print.data);
}

} // namespace cs
