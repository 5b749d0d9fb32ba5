#pragma once
// "打印设计": the template's text beside a live preview filled with the
// document's data. "保存" writes the edited copy into the data directory,
// which printing uses from then on; "恢复默认" drops the copy so the shipped
// template prints again.
#include "print/TemplateLayout.h"

#include <QDialog>
#include <QPrinter>
#include <QTimer>

class QLabel;
class Tdm;
class QPlainTextEdit;
class QPrintPreviewWidget;

namespace cs {

class TemplateEditor : public QDialog {
    Q_OBJECT
public:
    TemplateEditor(const QString& templateName, PrintData data, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return text_; }
    // The report the preview shows: the last text that read as a template.
    const RenderedReport& previewed() const { return report_; }
    // What the status line says: a reading error, names the data lacks, or the page count.
    QString status() const;
    bool isModified() const { return modified_; }

public Q_SLOTS:
    // Reads the text and redraws the preview now (typing does it after a pause).
    void refresh();
    // Saves the edited copy; a text that does not read is refused with its error.
    bool save();
    // Asks, then drops the edited copy and shows the shipped text.
    bool restoreDefault();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void loadText();
    void updateTitle();
    bool mayClose();

    QString name_;
    PrintData data_;
    RenderedReport report_;
    QPrinter printer_;
    QPlainTextEdit* text_ = nullptr;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* position_ = nullptr; // the cursor's line, which reading errors name
    QTimer pause_;
    bool modified_ = false;
    bool closing_ = false;
};

// Opens the editor on the template, its preview filled with `data` (the
// document the screen shows; empty data previews the bare layout).
void DesignTemplate(QWidget* parent, const QString& templateName, const PrintData& data);
// "打印设计" of a stored document: its own template, previewed with its data.
// Errors are reported; false when the editor was not opened.
bool DesignStoredDocument(QWidget* parent, Tdm& dm, int documentId);

} // namespace cs
