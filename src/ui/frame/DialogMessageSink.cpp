#include "ui/frame/DialogMessageSink.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWidget>

namespace cs {

DialogMessageSink::~DialogMessageSink() { closeWait(); }

void DialogMessageSink::info(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool DialogMessageSink::question(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void DialogMessageSink::showWait(const QString& text)
{
    if (!wait_) {
        // A tool window stays above the window that was active without
        // blocking it; the long task that asked for it runs on the GUI thread
        // meanwhile. Its floor is fixed so that new texts wrap instead of
        // resizing it.
        auto* w = new QWidget(QApplication::activeWindow(), Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QStringLiteral("请稍等..."));
        w->setMinimumSize(360, 90);
        auto* label = new QLabel(w);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(24, 18, 24, 18);
        layout->addWidget(label);
        wait_ = w;
        waitLabel_ = label;
    }
    waitLabel_->setText(text);
    wait_->show();
    // The caller is about to keep the event loop busy: paint now or never.
    wait_->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DialogMessageSink::closeWait()
{
    if (!wait_)
        return;
    delete wait_.data();
    wait_.clear();
    waitLabel_.clear();
}

} // namespace cs
