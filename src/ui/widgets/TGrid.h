#pragma once
// The grid of every list and document screen: a table view over a DataSet, a
// footer row of column sums, title-click sorting and entry that flows from
// cell to cell. The DataSet's current record follows the view's current row.
#include "ui/widgets/DataSetModel.h"

#include <QColor>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class GridFooter;
class QItemSelection;
class QTableView;

class TGrid : public QWidget {
    Q_OBJECT
public:
    explicit TGrid(QWidget* parent = nullptr);

    void setDataSet(cs::DataSet* data);
    cs::DataSet* dataSet() const;
    // Replaces the columns; order, widths and visibility start as given.
    void setColumns(const QVector<GridColumn>& columns);
    // The columns as the user sees them: in view order, with current widths and visibility.
    QVector<GridColumn> columns() const;
    int columnCount() const;
    QTableView* view() const { return view_; }
    cs::DataSetModel* model() const { return model_; }

    // Which editable, visible cells Enter stops at (all of them when unset):
    // a document grid stops only where a clerk types.
    void setEnterStop(std::function<bool(const QModelIndex&)> stop);
    // The cell Enter moves to after `from`: later in the row in view order,
    // then in the next rows; invalid when there is none.
    QModelIndex nextEnterStop(const QModelIndex& from) const;

    // Shows the DataSet again after it was reloaded or changed.
    void refresh();
    // Writes a cell that is still being edited into the DataSet, so a save
    // command sees what the user typed.
    void commitEdit();

    // One footer row: every column with tag 1 shows the sum of its field.
    void EnableFooterSums();
    bool footerSumsEnabled() const { return footer_ != nullptr; }
    // The footer text of a column (model order); empty when it has none.
    QString footerText(int column) const;
    // Where the footer draws a column's cell, in the footer's coordinates.
    QRect footerCellRect(int column) const;
    QWidget* footer() const;

    // The field's value as text for each selected row, in the order the rows
    // were selected. The current row stays where it is.
    QStringList SelectedRowValues(const QString& field) const;

    // What a click on a column title does: sorts the DataSet by that column's
    // field, descending on the grid's first click, then alternating.
    void toggleSortByColumn(int column);
    // Sorts by a field and marks its title; the next title click sorts the other way.
    void sortBy(const QString& field, bool ascending);
    QString sortField() const { return sortField_; }
    bool sortAscending() const { return sortAscending_; }

    int rowHeight() const;
    void setRowHeight(int height);

    // Rows whose field reads `text` (total rows of a report) are painted on
    // `background` in black and left out of the footer sums, which would
    // otherwise count them twice. An empty field marks nothing.
    void markRows(const QString& field, const QString& text, const QColor& background);
    bool isMarkedRow(int row) const;
    QColor markedBackground() const { return markBackground_; }
    // Columns widen to their title and content when the grid first shows
    // (and once more when its first rows arrive later), so nothing is cut
    // off; a saved layout applied to the grid keeps its widths instead.
    void keepLayout() { keepLayout_ = true; }
    void fitColumnsToContent();

protected:
    void showEvent(QShowEvent* event) override;

Q_SIGNALS:
    // A cell edit was written into the DataSet.
    void cellEdited(int row, const QString& field);
    // The view's current row moved; the DataSet's current record followed it.
    void currentRecordChanged(int row);

private:
    void afterReload();
    void widenDialogToColumns();
    void updateFooter();
    void trackSelection(const QItemSelection& selected, const QItemSelection& deselected);
    void showSortMarker();

    QTableView* view_ = nullptr;
    cs::DataSetModel* model_ = nullptr;
    GridFooter* footer_ = nullptr;
    QVector<GridColumn> columns_; // model order; widths of hidden columns live here
    QVector<int> selectionOrder_;
    bool descendingNext_ = true;
    QString sortField_;
    bool sortAscending_ = true;
    QString markField_, markText_;
    QColor markBackground_;
    bool keepLayout_ = false;
    enum class Fit { None, Titles, Content } fit_ = Fit::None;
};
