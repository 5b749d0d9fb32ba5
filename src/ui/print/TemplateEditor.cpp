/*
 * Edits the text of one named template beside a preview that reads it again after each pause in
 * typing and paints the rendered pages whenever the preview asks. loadText fills the editor with
 * signals blocked, so a load never counts as an edit, then calls refresh, which parses and renders
 * the text against the fixed data_. A text that does not parse leaves report_ and the preview as
 * they were and only turns the status line red. modified_ drives both the title's star and the
 * question before closing, and closing_ lets a close that closeEvent already confirmed pass
 * through reject without a second question.
 */
#include "ui/print/TemplateEditor.h"

#include "core/base/Errors.h"
#include "core/frame/Messages.h"
#include "core/inventory/DocumentPrintData.h"
#include "print/PrintFont.h"
#include "print/TemplateFiles.h"
#include "print/TemplatePainter.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace cs {
namespace {

const QString kCaption = QStringLiteral("提示");
// Each keystroke restarts the single-shot timer, so the preview is redrawn only once 400 ms pass
// with no typing.
constexpr int kPauseMs = 400;

} // namespace

TemplateEditor::TemplateEditor(const QString& templateName, PrintData data, QWidget* parent)
    : QDialog(parent), name_(templateName), data_(std::move(data)), printer_(QPrinter::HighResolution)
{
    text_ = new QPlainTextEdit(this);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(PrintFont(10));

    preview_ = new QPrintPreviewWidget(&printer_, this);
    // Paints report_ as it stands, which is always the last text that parsed, even when the
    // current text does not.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { PaintReport(report_, p); });

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(text_);
    splitter->addWidget(preview_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    position_ = new QLabel(this);
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { position_->setText(QStringLiteral("第 %1 行").arg(text_->textCursor().blockNumber() + 1)); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("保存(&S)"), QDialogButtonBox::ActionRole);
    QPushButton* restore = buttons->addButton(QStringLiteral("恢复默认"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    connect(save, &QPushButton::clicked, this, &TemplateEditor::save);
    connect(restore, &QPushButton::clicked, this, &TemplateEditor::restoreDefault);
    connect(close, &QPushButton::clicked, this, &TemplateEditor::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(position_);
    bottom->addWidget(buttons, 1);
    layout->addLayout(bottom);
    resize(1200, 760);

    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &TemplateEditor::refresh);
    // Loading comes before the textChanged connection and also blocks signals itself, so the first
    // text never marks the editor modified; a reload from restoreDefault relies on the blocker
    // alone.
    loadText();
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        modified_ = true;
        updateTitle();
        pause_.start();
    });
}

void TemplateEditor::loadText()
{
    QString text;
    // The read error is kept as a string instead of thrown, so the editor still opens, empty, on a
    // template that cannot be read.
    const QString error = [&] {
        try {
            text = ReadTemplateText(name_);
        } catch (const Error& e) {
            return e.text();
        }
        return QString();
    }();
    // Without the blocker setPlainText would fire textChanged, set modified_ and start the timer
    // for a text the user never typed.
    const QSignalBlocker block(text_);
    text_->setPlainText(text);
    modified_ = false;
    updateTitle();
    // refresh writes its own status, so a read error is set after it to be the message that stays.
    refresh();
    // A template that is missing starts empty; say why.
    if (!error.isEmpty())
        status_->setText(error);
}

void TemplateEditor::updateTitle()
{
    QString title = QStringLiteral("打印设计 - ") + name_;
    // "（已修改）" marks that an edited copy exists on disk, apart from " *" for typing not yet saved.
    if (HasEditedTemplate(name_))
        title += QStringLiteral("（已修改）");
    if (modified_)
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

QString TemplateEditor::status() const { return status_->text(); }

void TemplateEditor::refresh()
{
    // Stopping the timer means a direct call cancels a pending one, so the same text is not read
    // twice.
    pause_.stop();
    try {
        report_ = RenderTemplate(ParseTemplate(text_->toPlainText(), name_), data_);
    } catch (const Error& e) {
        // The preview keeps the last good layout; the status says what stops this one.
        status_->setStyleSheet(QStringLiteral("color: #b00000"));
        status_->setText(e.text());
        return;
    }
    status_->setStyleSheet(QString());
    // With 3 pages and two names the data lacks, the line reads "共 3 页；数据中没有：a、b".
    QString text = QStringLiteral("共 %1 页").arg(report_.pages.size());
    if (!report_.missing.isEmpty())
        text += QStringLiteral("；数据中没有：") + report_.missing.join(QStringLiteral("、"));
    status_->setText(text);
    // The layout is set before updatePreview so the redrawn pages take the template's size and
    // orientation.
    printer_.setPageLayout(report_.pageLayout);
    preview_->updatePreview();
}

bool TemplateEditor::save()
{
    // modified_ and the title change only when runCommand reports success; otherwise the text
    // stays marked unsaved.
    const bool saved = runCommand([&] { SaveEditedTemplate(name_, text_->toPlainText()); });
    if (saved) {
        modified_ = false;
        updateTitle();
        messages().info(QStringLiteral("保存成功!!!"), kCaption);
    }
    return saved;
}

bool TemplateEditor::restoreDefault()
{
    if (!messages().question(QStringLiteral("恢复为程序自带的模板，并删除修改过的模板吗？"), kCaption))
        return false;
    if (!runCommand([&] { DropEditedTemplate(name_); }))
        return false;
    // Reloads only after the copy is dropped, so the editor shows the shipped text and loses
    // unsaved typing without asking again.
    loadText();
    return true;
}

// An unmodified text closes without a question.
bool TemplateEditor::mayClose() { return !modified_ || messages().question(QStringLiteral("还没保存，是否关闭"), kCaption); }

void TemplateEditor::reject()
{
    // A close that already asked (closeEvent) does not ask again.
    if (!closing_ && !mayClose())
        return;
    QDialog::reject();
}

void TemplateEditor::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // closing_ holds only while QDialog::closeEvent runs, which calls reject on a visible dialog;
    // reject sees the flag and skips its own question.
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

void DesignTemplate(QWidget* parent, const QString& templateName, const PrintData& data)
{
    // exec blocks until the editor closes; the editor lives on the stack and is destroyed on
    // return.
    TemplateEditor editor(templateName, data, parent);
    editor.exec();
}

bool DesignStoredDocument(QWidget* parent, Tdm& dm, int documentId)
{
    DocumentPrint print;
    // When the document's print data cannot be built, the editor is not opened.
    if (!runCommand([&] { print = DocumentPrintData(dm, documentId); }))
        return false;
    DesignTemplate(parent, print.templateName, print.data);
    return true;
}

} // namespace cs
