/*
 * Shows a popup frame holding a TGrid of matching items under or above a cell being typed.
 * showItems fills and places it, then gives the grid focus. An event filter on the grid's view
 * turns Enter into a pick and Escape or losing focus into closing. A pick hides the frame, then
 * emits picked with the row's id and whether a double click made it.
 */
#include "ui/document/ItemQuickPick.h"

#include "ui/widgets/TGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace cs {

ItemQuickPick::ItemQuickPick(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    grid_ = new TGrid(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(grid_);
    // Bound at once so the columns set next have a DataSet; showItems binds it again after
    // replacing the items.
    grid_->setDataSet(&items_);
    grid_->setColumns({
        {.field = QStringLiteral("wp_no"), .title = QStringLiteral("物料代号"), .width = 90},
        {.field = QStringLiteral("wp_mc"), .title = QStringLiteral("物料名称"), .width = 140},
        {.field = QStringLiteral("wp_xh"), .title = QStringLiteral("型号"), .width = 80},
        {.field = QStringLiteral("wp_gg"), .title = QStringLiteral("规格"), .width = 80},
        {.field = QStringLiteral("wp_jldw"), .title = QStringLiteral("计量单位"), .width = 60},
    });
    grid_->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->view()->installEventFilter(this);
    connect(grid_->view(), &QTableView::doubleClicked, this, [this] { take(true); });
    // Hidden until showItems is called.
    hide();
}

void ItemQuickPick::showItems(DataSet items, const QRect& anchor, bool above)
{
    // The new items replace the old ones, and the first one becomes current so Enter works at
    // once.
    items_ = std::move(items);
    if (items_.recordCount() > 0)
        items_.setCurrent(0);
    grid_->setDataSet(&items_);
    const int height = 160;
    // A fixed height of 160; the width is at least 480, or half the anchor's width: a 1200-wide
    // anchor gives 600.
    const int width = std::max(480, anchor.width() / 2);
    move(anchor.left(), above ? anchor.top() - height : anchor.bottom());
    resize(width, height);
    raise();
    show();
    grid_->view()->setFocus();
}

int ItemQuickPick::currentItemId() const
{
    const int r = grid_->view()->currentIndex().row();
    // 0 when no row is current or the row is out of range; take treats 0 as nothing picked.
    return r >= 0 && r < items_.recordCount() ? items_.value(r, QStringLiteral("id")).toInt() : 0;
}

void ItemQuickPick::take(bool byDoubleClick)
{
    const int id = currentItemId();
    // The frame hides before the signal, so a receiver sees it closed.
    hide();
    if (id > 0)
        Q_EMIT picked(id, byDoubleClick);
}

bool ItemQuickPick::eventFilter(QObject* watched, QEvent* event)
{
    // Clicking anywhere else (another cell) closes the pick.
    if (watched == grid_->view() && event->type() == QEvent::FocusOut && isVisible()) {
        QWidget* focus = QApplication::focusWidget();
        // Focus that moved into a child of this frame keeps the pick open.
        if (!focus || !isAncestorOf(focus))
            hide();
    }
    if (watched == grid_->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter and Escape are consumed here so the grid does not also act on them.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            take(false);
            return true;
        }
        if (key == Qt::Key_Escape) {
            hide();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace cs
