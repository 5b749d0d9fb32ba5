#pragma once
// Binds a document draft to the one grid TGrid: the grid shows a DataSet
// mirror of the draft's rows, and every cell the user edits goes into the
// draft first (cs::DocumentDraft::edit for numbers, so the line arithmetic
// runs in the core) and comes back with everything it recomputed.
#include "core/inventory/DocumentDraft.h"
#include "ui/widgets/TGrid.h"

#include <QObject>
#include <functional>

namespace cs {

// A grid column of a document screen: the field names are those of the
// stored line and item (wp_no, sub_wpsl, …).
struct DraftColumn {
    QString field;
    QString title;
    bool editable = true;
    bool visible = true;
    int width = 80;
    bool check = false; // a yes/no field shown as a check box

    // Refinements of a declared column: out of sight until the column
    // settings show it, read-only on some screens of a shared grid, or a
    // yes/no check box.
    DraftColumn hidden() const
    {
        DraftColumn c = *this;
        c.visible = false;
        return c;
    }
    DraftColumn readOnlyWhen(bool readOnly) const
    {
        DraftColumn c = *this;
        c.editable = c.editable && !readOnly;
        return c;
    }
    DraftColumn checkBox() const
    {
        DraftColumn c = *this;
        c.check = true;
        return c;
    }
};

// The columns as the screens declare them, by what the clerk does with the
// cell: Typed("sub_wpsl", "数量", 70) is typed in, Shown("sub_wpje", "金额", 90)
// only shows what the draft computed or the item brought.
namespace draft_columns {
inline DraftColumn Typed(const QString& field, const QString& title, int width) { return {field, title, true, true, width}; }
inline DraftColumn Shown(const QString& field, const QString& title, int width) { return {field, title, false, true, width}; }
} // namespace draft_columns

class DraftGridModel : public QObject {
    Q_OBJECT
public:
    DraftGridModel(DocumentDraft& draft, TGrid* grid, const QVector<DraftColumn>& columns, QObject* parent = nullptr);

    TGrid* grid() const { return grid_; }
    DocumentDraft& draft() const { return draft_; }
    // Every field a document grid may show, in no particular order.
    static QStringList fields();

    // Shows the draft again after rows were added, removed or replaced; the
    // current row stays where it was, or moves to `currentRow` when given.
    void reload(int currentRow = -1);
    // Shows one row again after the draft changed it.
    void refreshRow(int row);
    // The current grid row, -1 on an empty grid.
    int currentRow() const;
    // Moves to the row's first editable cell and opens it.
    void editFirstCell(int row);
    // The column of a field in model order, -1 when the grid has none.
    int columnOf(const QString& field) const;
    // Gives the column of `field` another title, keeping the grid's layout.
    void setTitle(const QString& field, const QString& title);
    // Where the "库存数" column (sub_kcs) reads a row's stock on hand; it is
    // read again whenever the row is shown again.
    void setStockSource(std::function<double(const DraftRow&)> stockOf);
    // Makes every column read-only (view mode), or back to its definition.
    void setReadOnly(bool readOnly);

Q_SIGNALS:
    // The user changed a cell and the draft took it.
    void cellChanged(int row, const QString& field);

private:
    void takeEdit(int row, const QString& field);
    QVector<QVariant> valuesOf(const DraftRow& row) const;
    static int stockField();
    void applyColumns();

    DocumentDraft& draft_;
    TGrid* grid_;
    QVector<DraftColumn> columns_;
    DataSet data_;
    std::function<double(const DraftRow&)> stockOf_;
    bool stockColumn_ = false;
    bool readOnly_ = false;
    bool echoing_ = false;
};

} // namespace cs
