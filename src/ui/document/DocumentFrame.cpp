/*
 * The dialog that document screens build on. Buttons and popup actions are registered by caption,
 * so button, popupAction and commandEnabled find them by caption alone. Saving runs mayStore, then
 * store inside runCommand, then showSaved and afterSave, and stops at the first refusal or failed
 * command. Paging keeps the stored IDs of the screen's kind and a position among them, starting
 * just past the last so "上一张" goes to the newest. done closes once only, asks when
 * asksBeforeClosing says so, and saves column settings before closing the window or its tab.
 */
#include "ui/document/DocumentFrame.h"

#include "core/frame/Messages.h"
#include "ui/print/ReportPreview.h"
#include "ui/print/TemplateEditor.h"
#include "ui/widgets/GridColumnSettings.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace cs {

// The popup menu is owned by the dialog and lives as long as it.
DocumentFrame::DocumentFrame(const DocumentFrameSetup& frame, QWidget* parent) : QDialog(parent), frame_(frame), menu_(new QMenu(this)) {}

void DocumentFrame::addHeading(QBoxLayout* layout, const QString& text)
{
    auto* heading = new QLabel(text, this);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
}

QPushButton* DocumentFrame::addCommand(QBoxLayout* row, const QString& caption, std::function<void()> run)
{
    auto* b = new QPushButton(caption, this);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
    row->addWidget(b);
    // A second command with the same caption replaces the first in the lookup.
    buttons_.insert(caption, b);
    return b;
}

QAction* DocumentFrame::addPopup(const QString& caption, std::function<void()> run)
{
    QAction* a = menu_->addAction(caption);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    popup_.insert(caption, a);
    return a;
}

void DocumentFrame::addPagingEntries()
{
    addPopup(QStringLiteral("首    张"), [this] { first(); });
    addPopup(QStringLiteral("上一张"), [this] { prior(); });
    addPopup(QStringLiteral("下一张"), [this] { next(); });
    addPopup(QStringLiteral("末    张"), [this] { last(); });
}

void DocumentFrame::addColumnSettingsEntry()
{
    if (frame_.settingsName.isEmpty())
        return;
    AddColumnSettingsAction(menu_, frame_.settingsName, grid());
    // Registers the menu's last action, the one AddColumnSettingsAction has just added.
    popup_.insert(QStringLiteral("字段设置"), menu_->actions().constLast());
}

void DocumentFrame::attachPopup()
{
    QTableView* view = grid()->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is in viewport coordinates, so it is mapped from the viewport to open
    // the menu under the cursor.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { menu_->popup(view->viewport()->mapToGlobal(at)); });
}

bool DocumentFrame::commandEnabled(const QString& caption) const
{
    // Buttons are searched before popup entries; an unknown caption counts as disabled.
    if (const QAbstractButton* b = buttons_.value(caption))
        return b->isEnabled();
    if (const QAction* a = popup_.value(caption))
        return a->isEnabled();
    return false;
}

bool DocumentFrame::save(bool post)
{
    // The cell being edited is committed first, so its text reaches the document before the
    // checks.
    grid()->commitEdit();
    if (!mayStore())
        return false;
    int id = 0;
    // When runCommand reports failure, neither showSaved nor afterSave runs and the screen keeps
    // what it shows.
    if (!runCommand([&] { id = store(post); }))
        return false;
    showSaved(id);
    afterSave(post);
    return true;
}

void DocumentFrame::afterSave(bool post)
{
    messages().info(post ? frame_.postedMessage : frame_.savedMessage, QStringLiteral("提示"));
    if (frame_.closeAfterSave)
        closeWithOk();
}

void DocumentFrame::unpost()
{
    const int id = storedId();
    // A document not stored yet is ignored without a message.
    if (id <= 0 || !runCommand([&] { unpostStored(id); }))
        return;
    messages().info(QStringLiteral("取消审核成功!!!"), QStringLiteral("提示"));
    closeWithOk();
}

void DocumentFrame::setPages(QVector<int> ids)
{
    pages_ = std::move(ids);
    // The position stands one past the last ID: with IDs {4, 7, 9}, "上一张" moves to index 2 (9) and
    // "下一张" to index 4, which is ignored.
    position_ = int(pages_.size());
}

void DocumentFrame::standOn(int id)
{
    // An ID not among the pages leaves the position where it was.
    if (const int at = int(pages_.indexOf(id)); at >= 0)
        position_ = at;
}

void DocumentFrame::addPage(int id)
{
    // Each ID is kept once.
    if (!pages_.contains(id))
        pages_ << id;
}

void DocumentFrame::moveTo(int index)
{
    // Out-of-range indexes are ignored, so paging with no stored documents does nothing.
    if (index < 0 || index >= pages_.size())
        return;
    // The position moves before turnTo runs, and stays moved even when the command fails.
    position_ = index;
    runCommand([&] { turnTo(pages_[index]); });
}

void DocumentFrame::first() { moveTo(0); }

void DocumentFrame::prior() { moveTo(position_ - 1); }

void DocumentFrame::next() { moveTo(position_ + 1); }

void DocumentFrame::last() { moveTo(int(pages_.size()) - 1); }

void DocumentFrame::print()
{
    grid()->commitEdit();
    if (!readyToPrint())
        return;
    // What prints is the stored document: input not saved yet would be missing from it.
    const int id = storedId();
    // A modified document is refused as well as one never stored.
    if (id <= 0 || isModified()) {
        messages().info(QStringLiteral("请先保存单据!!!"), QStringLiteral("提示"));
        return;
    }
    DocumentPrint stored;
    if (runCommand([&] { stored = storedPrint(id); }))
        PrintWithTemplate(this, stored.templateName, stored.data);
}

void DocumentFrame::designPrint()
{
    PrintData data;
    const int id = storedId();
    // An unsaved document opens the designer with empty data; a failed read opens nothing.
    if (id > 0 && !runCommand([&] { data = storedPrint(id).data; }))
        return;
    TemplateEditor editor(printTemplateName(), std::move(data), this);
    editor.exec();
}

void DocumentFrame::closeWithOk() { done(QDialog::Accepted); }

void DocumentFrame::done(int result)
{
    // Guards against closing twice, for instance a reject arriving after closeWithOk.
    if (closed_)
        return;
    // An accepted close never asks; others ask only when asksBeforeClosing is true and stop on a
    // refusal.
    if (result != QDialog::Accepted && asksBeforeClosing() && !messages().question(frame_.closeQuestion, QStringLiteral("提示")))
        return;
    closed_ = true;
    aboutToClose();
    if (!frame_.settingsName.isEmpty())
        SaveColumnSettings(frame_.settingsName, grid());
    // A screen hosted in a tab is not a window and is closed through its host instead of
    // QDialog::done.
    if (isWindow())
        QDialog::done(result);
    else
        CloseHostedScreen(this);
}

} // namespace cs
