/*
 * TGrid puts a GridView over a DataSetModel bound to a cs::DataSet, with a delegate that colours
 * marked rows and an optional footer of sums. The view's current row is copied into the DataSet's
 * current record, and after each reload it is copied back. Header resizing is kept in columns_,
 * and sorting reorders the DataSet itself before a reload. afterReload is the common tail of
 * setDataSet, setColumns and refresh: it may fit columns, and it reselects the current record and
 * redraws the sort marker and footer.
 */
#include "ui/widgets/TGrid.h"

#include "core/frame/ExactSum.h"

#include <QDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

// The footer row: one cell under each column that has a text, kept under its
// column while columns are resized, moved or scrolled.
class GridFooter : public QWidget {
public:
    GridFooter(QTableView* view, QWidget* parent) : QWidget(parent), view_(view)
    {
        QFont f = font();
        f.setPointSize(12);
        setFont(f);
        setFixedHeight(fontMetrics().height() + 8);
    }

    void setTexts(QVector<QString> texts)
    {
        texts_ = std::move(texts);
        update();
    }
    QString text(int column) const { return texts_.value(column); }

    // The header's viewport position already includes horizontal scrolling, and viewportLeft
    // shifts it past the frame and vertical header. For example, position 40 under a viewport that
    // starts 30 pixels in is drawn from x 70. A hidden or out-of-range column gives a null rect,
    // which paintEvent skips.
    QRect cellRect(int column) const
    {
        const QHeaderView* h = view_->horizontalHeader();
        if (column < 0 || column >= h->count() || h->isSectionHidden(column))
            return {};
        const int x = viewportLeft() + h->sectionViewportPosition(column);
        return QRect(x, 0, h->sectionSize(column), height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const QWidget* vp = view_->viewport();
        // Clipping to the viewport's horizontal span hides the parts of cells scrolled past either
        // edge, as the view itself does.
        p.setClipRect(QRect(viewportLeft(), 0, vp->width(), height()));
        p.setPen(palette().mid().color());
        for (int c = 0; c < texts_.size(); ++c) {
            const QRect r = cellRect(c);
            if (r.isNull() || texts_[c].isEmpty())
                continue;
            p.setPen(palette().mid().color());
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().windowText().color());
            p.drawText(r.adjusted(3, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, texts_[c]);
        }
    }

private:
    // Left edge of the view's viewport, in this widget's coordinates.
    int viewportLeft() const { return view_->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x(); }

    QTableView* view_;
    QVector<QString> texts_; // per model column
};

namespace {

// Enter moves on to the next editable cell (in view order, then the next
// row) and opens it, so a document's lines can be typed without the mouse.
class GridView : public QTableView {
public:
    using QTableView::QTableView;

    // "All" means every row, also those of a paged list not fetched yet.
    void selectAll() override
    {
        // Fetching first makes the selection cover rows the model has not loaded yet.
        if (auto* m = qobject_cast<cs::DataSetModel*>(model()))
            m->fetchAll();
        QTableView::selectAll();
    }

    // Commits and closes an open editor without moving on, so callers can read settled data; it
    // does nothing when no cell is being edited.
    void commitOpenEditor()
    {
        if (state() != EditingState)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter outside editing jumps to the next stop; when none is left, the key falls through
        // to the default handling.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState && moveToNextEditable())
            return;
        QTableView::keyPressEvent(e);
    }

    // With NoHint, the base class does not submit the model; the Enter move then happens here,
    // after the old editor is closed.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // The delegate closes with SubmitModelCache when Enter ended the edit.
        QTableView::closeEditor(editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
        if (hint == QAbstractItemDelegate::SubmitModelCache)
            moveToNextEditable();
    }

public:
    // When set, enterStop narrows which visible, editable cells Enter may land on; when unset,
    // every such cell is a stop.
    std::function<bool(const QModelIndex&)> enterStop;

    int contentWidth(int column) const { return sizeHintForColumn(column); }

    // Scans the rest of cur's row in visual order, then each later row from its first visual
    // column, covering only rows the model reports. For example, with columns shown as B, A, C and
    // cur in B of row 2, the candidates are A and C of row 2, then B of row 3.
    QModelIndex nextStop(const QModelIndex& cur) const
    {
        QAbstractItemModel* m = model();
        if (!cur.isValid() || !m)
            return {};
        const QHeaderView* h = horizontalHeader();
        int row = cur.row(), visual = h->visualIndex(cur.column()) + 1;
        for (; row < m->rowCount(); ++row, visual = 0) {
            for (; visual < h->count(); ++visual) {
                const int col = h->logicalIndex(visual);
                const QModelIndex idx = m->index(row, col);
                if (!h->isSectionHidden(col) && (m->flags(idx) & Qt::ItemIsEditable) && (!enterStop || enterStop(idx)))
                    return idx;
            }
        }
        return {};
    }

private:
    // The return value tells keyPressEvent whether to pass Enter on.
    bool moveToNextEditable()
    {
        const QModelIndex idx = nextStop(currentIndex());
        if (!idx.isValid())
            return false;
        setCurrentIndex(idx);
        edit(idx);
        return true;
    }
};

// Editors of a column with an input method carry its name ("ime") and do not
// ask for Latin input. Qt cannot switch the desktop's input method for one
// field; the desktop's input-method framework does the switching.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(TGrid* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

    // A marked row gets the grid's mark background and black text; highlighted text is set to
    // black too, so a selected marked row also draws black.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (grid_->isMarkedRow(index.row())) {
            option->backgroundBrush = grid_->markedBackground();
            option->palette.setColor(QPalette::Text, Qt::black);
            option->palette.setColor(QPalette::HighlightedText, Qt::black);
        }
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const auto* model = qobject_cast<const cs::DataSetModel*>(index.model());
        // Only a DataSetModel column can name an input method; a null editor or any other model
        // leaves the editor untouched.
        const QString ime = editor && model ? model->columns().value(index.column()).inputMethod : QString();
        if (!ime.isEmpty()) {
            editor->setProperty("ime", ime);
            editor->setInputMethodHints(editor->inputMethodHints() & ~Qt::ImhPreferLatin);
        }
        return editor;
    }

private:
    TGrid* grid_;
};

} // namespace

TGrid::TGrid(QWidget* parent) : QWidget(parent)
{
    view_ = new GridView(this);
    model_ = new cs::DataSetModel(this);
    view_->setModel(model_);
    view_->setItemDelegate(new GridDelegate(this, view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // No editing on a click into the selected row: its delayed start would
    // open the editor over keys typed right after the click. The first key
    // opens the editor and lands in it.
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view_->setAlternatingRowColors(true);
    view_->setWordWrap(false);

    QHeaderView* h = view_->horizontalHeader();
    h->setSectionsMovable(true);
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setTextElideMode(Qt::ElideRight);
    // Fixed row heights let long lists scroll without measuring every row.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);

    connect(h, &QHeaderView::sectionClicked, this, &TGrid::toggleSortByColumn);
    // A resize is written back to columns_, so columns() sees it. A size of 0, as when a section
    // is hidden, is ignored so the last real width survives.
    connect(h, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (size > 0 && column < columns_.size())
            columns_[column].width = size;
    });
    connect(model_, &cs::DataSetModel::cellEdited, this, [this](int row, int column) {
        updateFooter();
        Q_EMIT cellEdited(row, columns_.value(column).field);
    });
    // Moving the view's current row moves the DataSet's current record. A missing or closed
    // DataSet is left alone.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        cs::DataSet* ds = model_->dataSet();
        if (!cur.isValid() || !ds || !ds->isOpen())
            return;
        ds->setCurrent(cur.row());
        Q_EMIT currentRecordChanged(cur.row());
    });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TGrid::trackSelection);
}

void TGrid::setDataSet(cs::DataSet* data)
{
    model_->setDataSet(data);
    sortField_.clear();
    // toggleSortByColumn passes !descendingNext_, so the first header click after new data sorts
    // descending. The flag then alternates with each click, on whichever column.
    descendingNext_ = true;
    afterReload();
}

cs::DataSet* TGrid::dataSet() const { return model_->dataSet(); }

void TGrid::setColumns(const QVector<GridColumn>& columns)
{
    columns_ = columns;
    model_->setColumns(columns);
    QHeaderView* h = view_->horizontalHeader();
    for (int c = 0; c < columns_.size(); ++c) {
        // Moving logical section c to visual c, in ascending c, shows a fresh column list in list
        // order without disturbing the sections already placed.
        h->moveSection(h->visualIndex(c), c);
        h->resizeSection(c, columns_[c].width);
        h->setSectionHidden(c, !columns_[c].visible);
    }
    // The header's own resizing during the model reset may have written default widths into columns_.
    for (int c = 0; c < columns_.size(); ++c)
        columns_[c].width = columns[c].width;
    afterReload();
}

// Columns come back in view order with the header's visibility. A hidden column keeps its columns_
// width, since the header reports 0 for it.
QVector<GridColumn> TGrid::columns() const
{
    const QHeaderView* h = view_->horizontalHeader();
    QVector<GridColumn> out;
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        GridColumn col = columns_.value(c);
        col.visible = !h->isSectionHidden(c);
        if (col.visible)
            col.width = h->sectionSize(c);
        out << col;
    }
    return out;
}

int TGrid::columnCount() const { return int(columns_.size()); }

// view_ is created as a GridView in the constructor, which is what these casts rely on.
void TGrid::commitEdit() { static_cast<GridView*>(view_)->commitOpenEditor(); }

void TGrid::setEnterStop(std::function<bool(const QModelIndex&)> stop) { static_cast<GridView*>(view_)->enterStop = std::move(stop); }

QModelIndex TGrid::nextEnterStop(const QModelIndex& from) const { return static_cast<GridView*>(view_)->nextStop(from); }

void TGrid::refresh()
{
    model_->reload();
    afterReload();
}

void TGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show fits columns, and not when keepLayout_ is set. Without rows only the
    // titles can be measured, so fit_ becomes Titles and afterReload fits again once rows arrive.
    if (fit_ == Fit::None && !keepLayout_) {
        fitColumnsToContent();
        fit_ = model_->rowCount() > 0 ? Fit::Content : Fit::Titles;
        widenDialogToColumns();
    }
}

void TGrid::widenDialogToColumns()
{
    // A dialog opening for the first time makes room for its grid's columns,
    // within the screen; screens hosted in the main window keep its size.
    auto* dialog = qobject_cast<QDialog*>(window());
    // The cs_sized property limits widening to once per dialog, even when the dialog holds several
    // grids.
    if (!dialog || dialog->property("cs_sized").toBool())
        return;
    dialog->setProperty("cs_sized", true);
    const QHeaderView* h = view_->horizontalHeader();
    int columns = view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c))
            columns += h->sectionSize(c);
    // `missing` is the width the view lacks to show every visible column, its frame and a vertical
    // scroll bar. For example, columns of 900, a 2-pixel frame, a 17-pixel bar and a 700-pixel
    // view give 900 + 4 + 17 − 700 = 221.
    const int missing = columns + 2 * view_->frameWidth() + view_->verticalScrollBar()->sizeHint().width() - view_->width();
    if (missing <= 0)
        return;
    const QScreen* screen = dialog->screen();
    // `room` is how far the dialog can grow before its frame fills the screen's available width;
    // without a screen, the whole shortfall is allowed. The growth is capped at `room` and never
    // negative.
    const int room = screen ? screen->availableGeometry().width() - dialog->frameGeometry().width() : missing;
    dialog->resize(dialog->width() + std::max(0, std::min(missing, room)), dialog->height());
}

void TGrid::fitColumnsToContent()
{
    // Widening only: a column made wide on purpose stays so. Content is
    // measured over the rows in view, and no column grows past a third of
    // a 1366-pixel screen.
    constexpr int kWidest = 450;
    QHeaderView* h = view_->horizontalHeader();
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        // The target is the larger of the title and content hints, capped at kWidest. For example,
        // 60 and 520 give 450, which is applied only if the column is now narrower.
        const int want = std::min(kWidest, std::max(h->sectionSizeHint(c), static_cast<GridView*>(view_)->contentWidth(c)));
        if (want > h->sectionSize(c))
            h->resizeSection(c, want);
    }
}

void TGrid::afterReload()
{
    // A grid first shown empty widens its columns once, on the first reload that brings rows while
    // it is visible.
    if (fit_ == Fit::Titles && !keepLayout_ && model_->rowCount() > 0 && isVisible()) {
        fit_ = Fit::Content;
        fitColumnsToContent();
    }
    selectionOrder_.clear();
    cs::DataSet* ds = model_->dataSet();
    if (ds && ds->isOpen() && ds->current() >= 0 && model_->columnCount() > 0) {
        const QHeaderView* h = view_->horizontalHeader();
        // The current record is reselected in the first visible column in view order, as a whole
        // row; column 0 is used when all columns are hidden.
        int col = 0;
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v))) {
                col = h->logicalIndex(v);
                break;
            }
        view_->selectionModel()->setCurrentIndex(model_->index(ds->current(), col),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    showSortMarker();
    updateFooter();
}

// Deselections are handled first, and a row leaves the order only when it is no longer selected at
// all. For example, Ctrl-selecting 5, 2 and 7 gives 5, 2, 7, and deselecting 2 leaves 5, 7.
void TGrid::trackSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
    const QItemSelectionModel* sm = view_->selectionModel();
    for (const QItemSelectionRange& r : deselected)
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (!sm->isRowSelected(row))
                selectionOrder_.removeAll(row);
    for (const QItemSelectionRange& r : selected)
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (!selectionOrder_.contains(row))
                selectionOrder_ << row;
}

// Values follow selectionOrder_ and skip rows that are past the record count or no longer
// selected. The field is found in the DataSet, so it need not be a grid column.
QStringList TGrid::SelectedRowValues(const QString& field) const
{
    const cs::DataSet* ds = model_->dataSet();
    if (!ds || !ds->isOpen())
        return {};
    const int f = ds->fieldIndex(field);
    if (f < 0)
        return {};
    const QItemSelectionModel* sm = view_->selectionModel();
    QStringList out;
    for (int row : selectionOrder_)
        if (row < ds->recordCount() && sm->isRowSelected(row))
            out << ds->value(row, f).toString();
    return out;
}

// The footer is created only once and placed under the view. Its cells follow the header, so it
// repaints on any column geometry or horizontal scroll change.
void TGrid::EnableFooterSums()
{
    if (footer_)
        return;
    footer_ = new GridFooter(view_, this);
    layout()->addWidget(footer_);
    auto repaint = [this] { footer_->update(); };
    QHeaderView* h = view_->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, footer_, repaint);
    connect(h, &QHeaderView::sectionMoved, footer_, repaint);
    connect(h, &QHeaderView::geometriesChanged, footer_, repaint);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, repaint);
    updateFooter();
}

void TGrid::updateFooter()
{
    if (!footer_)
        return;
    // Sums are over the whole list, not the part a paged list has fetched.
    model_->fetchAll();
    // Only columns tagged 1 get a text, which is the column's mask applied to the sum of unmarked
    // rows. A field the DataSet lacks gives the text of an empty sum.
    QVector<QString> texts(columns_.size());
    const cs::DataSet* ds = model_->dataSet();
    for (int c = 0; c < columns_.size(); ++c) {
        if (columns_[c].tag != 1)
            continue;
        cs::ExactSum sum;
        const int f = ds ? ds->fieldIndex(columns_[c].field) : -1;
        if (f >= 0 && ds->isOpen())
            for (int r = 0; r < ds->recordCount(); ++r)
                if (!isMarkedRow(r))
                    sum.add(ds->value(r, f));
        texts[c] = cs::CellText(sum.value(), columns_[c].format);
    }
    footer_->setTexts(std::move(texts));
}

void TGrid::markRows(const QString& field, const QString& text, const QColor& background)
{
    markField_ = field;
    markText_ = text;
    markBackground_ = background;
    view_->viewport()->update();
    updateFooter();
}

// A row is marked when its mark-field text equals markText_ exactly; an empty mark field turns
// marking off.
bool TGrid::isMarkedRow(int row) const
{
    const cs::DataSet* ds = model_->dataSet();
    if (markField_.isEmpty() || !ds || row < 0 || row >= ds->recordCount())
        return false;
    const int f = ds->fieldIndex(markField_);
    return f >= 0 && ds->value(row, f).toString() == markText_;
}

QString TGrid::footerText(int column) const { return footer_ ? footer_->text(column) : QString(); }

QRect TGrid::footerCellRect(int column) const { return footer_ ? footer_->cellRect(column) : QRect(); }

QWidget* TGrid::footer() const { return footer_; }

void TGrid::toggleSortByColumn(int column)
{
    if (column < 0 || column >= columns_.size())
        return;
    sortBy(columns_[column].field, !descendingNext_);
}

// The DataSet is reordered in place and the view reloaded, so model rows keep matching DataSet
// rows. With no open DataSet, only the marker is updated.
void TGrid::sortBy(const QString& field, bool ascending)
{
    sortField_ = field;
    sortAscending_ = ascending;
    descendingNext_ = ascending;
    cs::DataSet* ds = model_->dataSet();
    if (ds && ds->isOpen()) {
        ds->sortBy(field, ascending);
        refresh();
    } else {
        showSortMarker();
    }
}

void TGrid::showSortMarker()
{
    QHeaderView* h = view_->horizontalHeader();
    int column = -1;
    // Fields match case-insensitively, and the last matching column gets the marker. With no match
    // or no sort field, the indicator is hidden.
    for (int c = 0; c < columns_.size() && !sortField_.isEmpty(); ++c)
        if (columns_[c].field.compare(sortField_, Qt::CaseInsensitive) == 0)
            column = c;
    h->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        h->setSortIndicator(column, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The vertical header is in Fixed mode, so its default section size is every row's height.
int TGrid::rowHeight() const { return view_->verticalHeader()->defaultSectionSize(); }

void TGrid::setRowHeight(int height)
{
    if (height > 0)
        view_->verticalHeader()->setDefaultSectionSize(height);
}
