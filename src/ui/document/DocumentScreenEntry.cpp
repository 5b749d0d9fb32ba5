// Entry on a document screen: the party, items by pick dialog or by typing
// into the item number, history prices, and the keyboard flow from the
// header through the grid to a new line.
#include "ui/document/DocumentScreen.h"

#include "core/db/Tdm.h"
#include "core/frame/Messages.h"
#include "ui/document/ItemQuickPick.h"
#include "ui/inventory/PickItems.h"
#include "ui/parties/RegisterParty.h"
#include "ui/parties/Tfrm_dwdj.h"
#include "ui/trade/Tfrm_lsjgxz.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

namespace cs {

void DocumentScreen::pickParty() { setParty(RegisterParty(setup_.partyKind, this)); }

void DocumentScreen::partyEntered()
{
    if (const int id = EnterParty(setup_.partyKind, partyEdit_->text(), this); id > 0)
        setParty(id);
    else
        partyEdit_->setText(party_.name);
}

// Any open cell editor is committed first, so text just typed into the current row is in the draft
// before that row is judged to hold only a search text.
void DocumentScreen::takeItems(const QVector<int>& itemIds)
{
    grid()->commitEdit();
    int row = lines_->currentRow();
    int first = -1;
    for (int i = 0; i < itemIds.size(); ++i) {
        // The first item goes into the current row while it holds nothing but
        // a search text: a number typed to look for the item is no line.
        const bool searchOnly = row >= 0 && draft_.row(row).line.itemId <= 0 && draft_.row(row).itemName.trimmed().isEmpty()
            && draft_.row(row).model.trimmed().isEmpty() && draft_.row(row).size.trimmed().isEmpty();
        // With three ids and a current row 2 holding only a typed number, the first item fills row
        // 2 and the other two are appended as rows 3 and 4; if row 2 already has an item or texts,
        // all three are appended.
        if (i > 0 || !searchOnly)
            row = draft_.appendRow();
        fillItem(draft_.editRow(row), itemIds[i], false, false);
        if (first < 0)
            first = row;
    }
    // `row` is now the last row filled, so the reload goes to it before the cursor is sent back to
    // the first item's quantity.
    lines_->reload(row);
    // The clerk goes on with the quantity of the first item taken.
    if (first >= 0)
        editCell(first, QStringLiteral("sub_wpsl"));
}

// Focus goes to the grid even when the field or row is not there, so the keyboard stays in the
// grid without opening an editor.
void DocumentScreen::editCell(int row, const QString& field)
{
    const int column = lines_->columnOf(field);
    QTableView* view = grid()->view();
    view->setFocus();
    if (column < 0 || row < 0 || row >= grid()->model()->rowCount())
        return;
    const QModelIndex idx = grid()->model()->index(row, column);
    view->setCurrentIndex(idx);
    view->edit(idx);
}

void DocumentScreen::pickItems()
{
    if (viewMode_)
        return;
    if (setup_.partyRequired && party_.id <= 0) {
        messages().info(QStringLiteral("请选择单位!!!"), QStringLiteral("提示"));
        return;
    }
    ItemPickOptions options;
    // Only in region mode are the party's name and id passed to the dialog; otherwise it opens
    // with default options.
    if (regionItemsOnly()) {
        options.mode = kPickRegionItems;
        options.region = party_.name;
        options.partyId = party_.id;
        options.title = QStringLiteral("当前搜索：") + party_.name;
    }
    QVector<int> ids;
    for (const auto& item : PickItems(options, QString(), this))
        ids << item->ID();
    if (!ids.isEmpty())
        takeItems(ids);
}

void DocumentScreen::showHistoryPrices()
{
    const int row = lines_->currentRow();
    const int itemId = row >= 0 ? draft_.row(row).line.itemId : 0;
    const std::optional<double> price = ChooseHistoryPrice(party_.id, itemId, code(setup_.type), this);
    // The dialog opens even in view mode or with no current row (item id 0), but a chosen price is
    // written only to an existing row outside view mode.
    if (!price || row < 0 || viewMode_)
        return;
    draft_.edit(row, LineField::Price, *price);
    lines_->refreshRow(row);
}

void DocumentScreen::itemTextTyped(int row)
{
    const QString text = draft_.row(row).itemNo.trimmed();
    if (text.isEmpty())
        return;
    if (setup_.partyRequired && party_.id <= 0) {
        messages().info(QStringLiteral("单位名称不能为空"), QStringLiteral("提示"));
        return;
    }
    DataSet items;
    // When `runCommand` returns false, the lookup is dropped and no popup is shown.
    if (!runCommand([&] {
            items = regionItemsOnly() ? QuickPickItemsPartyFirst(Tdm::current(), text, party_.name)
                                      : QuickPickItems(Tdm::current(), text, party_.name, true);
        }))
        return;
    // With no match, no popup opens and the typed number stays in the row.
    if (items.recordCount() == 0)
        return;
    // Shown once the grid has finished with the key that ended the edit.
    QTimer::singleShot(0, this, [this, row, items = std::move(items)]() mutable {
        QTableView* view = grid()->view();
        const int column = std::max(lines_->columnOf(QStringLiteral("wp_no")), 0);
        const QRect cell = view->visualRect(grid()->model()->index(row, column));
        const QPoint topLeft = view->viewport()->mapTo(this, QPoint(0, cell.top()));
        const QRect anchor(topLeft, QSize(view->viewport()->width(), cell.height()));
        // The height is kept at least 1 so the division cannot be by zero. The last flag is true
        // when the row's top is five or more row heights down the viewport: a top of 120 with
        // 20-pixel rows gives 6.
        const int rowHeight = std::max(cell.height(), 1);
        // The popup is shared, so it keeps the row it was opened for and `quickPicked` fills that
        // row, not whatever row is current later.
        quickPick_->setProperty("row", row);
        quickPick_->showItems(std::move(items), anchor, cell.top() / rowHeight >= 5);
    });
}

void DocumentScreen::quickPicked(int itemId, bool byDoubleClick)
{
    const int row = quickPick_->property("row").toInt();
    // The row is checked against the draft again, since rows may have been deleted while the popup
    // was open.
    if (row < 0 || row >= draft_.rowCount())
        return;
    if (setup_.partyRequired && party_.id <= 0) {
        messages().info(QStringLiteral("单位名称不能为空"), QStringLiteral("提示"));
        return;
    }
    fillItem(draft_.editRow(row), itemId, true, byDoubleClick);
    // Reloading drops any cell editor still open on the row unsaved.
    lines_->reload(row);
    editCell(row, QStringLiteral("sub_wpsl"));
}

// An open cell editor is the index widget of the current cell.
bool DocumentScreen::isLastEditableCell(const QModelIndex& index) const
{
    const DataSetModel* m = grid()->model();
    // A cell counts as last only on the last grid row and only when the grid finds no further
    // Enter stop after it.
    return index.isValid() && index.row() == m->rowCount() - 1 && !grid()->nextEnterStop(index).isValid();
}

bool DocumentScreen::isEntryCell(const QModelIndex& index) const
{
    const GridColumn column = grid()->model()->columns().value(index.column());
    // Grid rows beyond the draft count as rows without an item.
    const bool noItem = index.row() >= draft_.rowCount() || draft_.row(index.row()).line.itemId <= 0;
    if (column.field.compare(QLatin1String("wp_no"), Qt::CaseInsensitive) == 0)
        return noItem;
    // Without item codes a line's item is found or made by its name, model and size.
    static const QStringList itemTexts = {QStringLiteral("wp_mc"), QStringLiteral("wp_xh"), QStringLiteral("wp_gg")};
    if (!itemCodes_ && noItem && itemTexts.contains(column.field, Qt::CaseInsensitive))
        return true;
    // Columns named in the setup stop Enter on every row, and so does any column with an input
    // method.
    return setup_.entryFields.contains(column.field, Qt::CaseInsensitive) || !column.inputMethod.isEmpty();
}

void DocumentScreen::appendRowAndEdit()
{
    const int row = draft_.appendRow();
    lines_->reload(row);
    const int column = lines_->columnOf(QStringLiteral("wp_no"));
    QTableView* view = grid()->view();
    view->setFocus();
    // A grid without a "wp_no" column starts the new row's edit at its first cell instead.
    if (column < 0) {
        lines_->editFirstCell(row);
        return;
    }
    const QModelIndex idx = grid()->model()->index(row, column);
    view->setCurrentIndex(idx);
    view->edit(idx);
}

void DocumentScreen::wireKeyboard()
{
    for (QWidget* w : headerChain_)
        w->installEventFilter(this);
    QTableView* view = grid()->view();
    view->installEventFilter(this);
    // Enter on the last cell of the last line opens a new line.
    connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this, view](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // The indexWidget check skips the case where an editor is already open on the new
                // current cell, so a second row is not appended.
                if (hint == QAbstractItemDelegate::SubmitModelCache && !view->indexWidget(view->currentIndex()) && !viewMode_
                    && isLastEditableCell(view->currentIndex()))
                    appendRowAndEdit();
            });
    // F3 and F4 belong to the whole screen, not only the grid, so they work from the header fields
    // too.
    auto* items = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(items, &QShortcut::activated, this, &DocumentScreen::pickItems);
    auto* history = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(history, &QShortcut::activated, this, &DocumentScreen::showHistoryPrices);
}

bool DocumentScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled; every other event goes to the base class unchanged.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    QTableView* view = grid()->view();
    if (watched == view) {
        if (enter && !view->indexWidget(view->currentIndex()) && !viewMode_ && isLastEditableCell(view->currentIndex())) {
            appendRowAndEdit();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    const int at = int(headerChain_.indexOf(static_cast<QWidget*>(watched)));
    if (at < 0 || !enter)
        return QDialog::eventFilter(watched, event);
    // A party name typed but not yet looked up is resolved before focus leaves the field, so the
    // party is fixed before item entry.
    if (watched == partyEdit_ && partyEdit_->text().trimmed() != party_.name)
        partyEntered();
    // Enter moves through the header fields, and from the last into the grid.
    for (int next = at + 1; next < headerChain_.size(); ++next) {
        QWidget* w = headerChain_[next];
        // Disabled, hidden and unfocusable fields are passed over, so screens can hide header
        // fields without breaking the Enter chain.
        if (w->isEnabled() && w->isVisibleTo(this) && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            return true;
        }
    }
    // In view mode the last header field only hands focus to the grid, with no row added and no
    // editor opened.
    if (viewMode_) {
        view->setFocus();
        return true;
    }
    // An empty document gets its first row here, so Enter from the header always has a cell to
    // edit.
    if (draft_.rowCount() == 0)
        draft_.appendRow();
    const int row = std::max(lines_->currentRow(), 0);
    lines_->reload(row);
    const int column = lines_->columnOf(QStringLiteral("wp_no"));
    view->setFocus();
    // Without a "wp_no" column the edit opens in column 0 of the current row, or of row 0 when
    // there is no current row.
    const QModelIndex idx = grid()->model()->index(row, std::max(column, 0));
    view->setCurrentIndex(idx);
    view->edit(idx);
    return true;
}

} // namespace cs
