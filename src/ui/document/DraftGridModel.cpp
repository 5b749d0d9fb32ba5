/*
 * Mirrors a DocumentDraft's rows into a DataSet shown by a TGrid, and routes each cell edit back
 * into the draft. A static table of field accessors fixes the DataSet's field order: fields() and
 * valuesOf both walk it, so a value's position matches its field. An edit comes in through
 * takeEdit. It goes to DocumentDraft::edit for numbers or to a setter for text. Then refreshRow
 * reads the whole row back so recomputed values appear, and emits cellChanged last. reload
 * rebuilds every row after structural changes.
 */
#include "ui/document/DraftGridModel.h"

#include <QHeaderView>
#include <QTableView>
#include <optional>

namespace cs {
namespace {

// One field of a grid row: how it reads, how a typed value is taken, and the
// line arithmetic it triggers when it is a number the user may change.
struct FieldAccess {
    // The field name as stored; it is matched without regard to case.
    const char* name;
    // Reads the row's value for display; every entry has one.
    QVariant (*get)(const DraftRow&);
    // Writes typed text straight into the row; null for numbers and shown-only fields.
    void (*setText)(DraftRow&, const QString&);
    // Set for numbers the user may type; the edit then goes through the draft's line arithmetic
    // instead of setText.
    std::optional<LineField> number;
};

// A text field: read and written directly on the DraftRow member.
#define CS_TEXT(name, member)                                                                                                              \
    {                                                                                                                                      \
        name, [](const DraftRow& r) -> QVariant { return r.member; }, [](DraftRow& r, const QString& v) { r.member = v; }, std::nullopt    \
    }
// A typed number on the row's line: readable, with no setText, so edits reach the draft only via
// the LineField.
#define CS_NUMBER(name, member, field)                                                                                                     \
    {                                                                                                                                      \
        name, [](const DraftRow& r) -> QVariant { return r.line.member; }, nullptr, field                                                  \
    }
// A line value that is shown but never taken back: no setter and no LineField, so takeEdit only
// refreshes the row.
#define CS_SHOWN(name, member)                                                                                                             \
    {                                                                                                                                      \
        name, [](const DraftRow& r) -> QVariant { return r.line.member; }, nullptr, std::nullopt                                           \
    }

// Built once on first use; its order is the DataSet's field order and the index stockField relies
// on.
const QVector<FieldAccess>& accessors()
{
    static const QVector<FieldAccess> list = {
        CS_TEXT("wp_cplb", category),
        CS_TEXT("wp_no", itemNo),
        CS_TEXT("wp_mc", itemName),
        CS_TEXT("wp_xh", model),
        CS_TEXT("wp_gg", size),
        CS_TEXT("wp_jldw", unit),
        CS_TEXT("sub_bz1", line.specText),
        CS_TEXT("sub_bz", line.remark),
        CS_TEXT("sub_ddbh", line.orderNumber),
        CS_NUMBER("sub_wpsl", quantity, LineField::Quantity),
        CS_NUMBER("sub_zqdj", priceBeforeDiscount, LineField::BasePrice),
        CS_NUMBER("sub_zkl", discountFactor, LineField::Discount),
        CS_NUMBER("sub_wpdj", price, LineField::Price),
        CS_NUMBER("sub_sl", taxRate, LineField::TaxRate),
        CS_NUMBER("sub_bhsdj", priceExTax, LineField::PriceExTax),
        CS_NUMBER("sub_wpje", amount, LineField::Amount),
        CS_NUMBER("sub_dfb", floatRatio, LineField::FloatRatio),
        CS_SHOWN("sub_cbj", costPrice),
        CS_SHOWN("sub_js", pieces),
        CS_SHOWN("sub_ckdj", referencePrice),
        CS_TEXT("ck_mc", warehouseName),
        CS_TEXT("sub_ph", line.batch),
        CS_NUMBER("sub_clcbj", materialCost, LineField::MaterialCost),
        CS_NUMBER("sub_dz", unitWeight, LineField::UnitWeight),
        CS_NUMBER("sub_jgf", processingFee, LineField::ProcessingFee),
        // Stock on hand: read through the model's stock source, never stored.
        {"sub_kcs", [](const DraftRow&) -> QVariant { return {}; }, nullptr, std::nullopt},
        CS_TEXT("sub_ph", line.batch),
        CS_TEXT("sub_xflh", line.customerPartNo),
        {"SUB_FHSL", [](const DraftRow& r) -> QVariant { return r.fulfilled; }, nullptr, std::nullopt},
        // A check box column: the grid writes 1 or 0.
        {"SUB_MRP", [](const DraftRow& r) -> QVariant { return r.mrp ? 1 : 0; },
         [](DraftRow& r, const QString& v) { r.mrp = v.toInt() != 0; }, std::nullopt},
    };
    return list;
}

#undef CS_TEXT
#undef CS_NUMBER
#undef CS_SHOWN

// Returns the first entry whose name matches case-insensitively, or null for a field the table
// lacks.
const FieldAccess* accessOf(const QString& field)
{
    for (const FieldAccess& a : accessors())
        if (field.compare(QLatin1String(a.name), Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

// Money shows as many decimals as the masks keep when it is stored.
QString displayMask(const QString& field, const LineMasks& masks)
{
    // For example "SUB_WPJE" gets masks.amount, "sub_cbj" gets masks.price, and "sub_wpsl" gets no
    // format.
    static const QStringList prices = {QStringLiteral("sub_zqdj"), QStringLiteral("sub_wpdj"), QStringLiteral("sub_bhsdj"),
                                       QStringLiteral("sub_cbj"), QStringLiteral("sub_ckdj")};
    if (field.compare(QLatin1String("sub_wpje"), Qt::CaseInsensitive) == 0)
        return masks.amount;
    return prices.contains(field, Qt::CaseInsensitive) ? masks.price : QString();
}

} // namespace

// The draft is held by reference and must outlive this model; the DataSet is a member, so the grid
// reads it while the model lives.
DraftGridModel::DraftGridModel(DocumentDraft& draft, TGrid* grid, const QVector<DraftColumn>& columns, QObject* parent)
    : QObject(parent), draft_(draft), grid_(grid), columns_(columns)
{
    data_.setFields(fields());
    grid_->setDataSet(&data_);
    applyColumns();
    // Rows stay in the draft's order: a title click does not sort them.
    grid_->view()->horizontalHeader()->setSectionsClickable(false);
    // Edits echoed by refreshRow are ignored here, so a row refresh cannot re-enter takeEdit.
    connect(grid_, &TGrid::cellEdited, this, [this](int row, const QString& field) {
        if (!echoing_)
            takeEdit(row, field);
    });
}

QStringList DraftGridModel::fields()
{
    QStringList out;
    for (const FieldAccess& a : accessors())
        out << QString::fromLatin1(a.name);
    return out;
}

void DraftGridModel::applyColumns()
{
    // Translates the declared columns into grid columns; read-only comes from view mode or from
    // the declaration.
    QVector<GridColumn> cols;
    for (const DraftColumn& c : columns_) {
        GridColumn g;
        g.field = c.field;
        g.title = c.title;
        g.width = c.width;
        g.visible = c.visible;
        g.readOnly = readOnly_ || !c.editable;
        g.check = c.check;
        g.tag = c.field == QLatin1String("sub_wpje") ? 1 : 0;
        g.format = displayMask(c.field, draft_.masks());
        cols << g;
    }
    grid_->setColumns(cols);
    // Stock is computed in valuesOf only when a sub_kcs column was declared.
    stockColumn_ = columnOf(QStringLiteral("sub_kcs")) >= 0;
    // Footer sums are switched on once, even when the columns are applied again.
    if (!grid_->footerSumsEnabled())
        grid_->EnableFooterSums();
}

void DraftGridModel::setReadOnly(bool readOnly)
{
    // Nothing changes for the same mode, so the grid is not reset needlessly.
    if (readOnly_ == readOnly)
        return;
    readOnly_ = readOnly;
    // Keep what the user arranged: titles, order and widths as they are now.
    QVector<GridColumn> cols = grid_->columns();
    for (GridColumn& g : cols) {
        bool editable = false;
        // Columns that are not among the declared ones stay non-editable in both modes.
        for (const DraftColumn& c : columns_)
            if (c.field == g.field)
                editable = c.editable;
        g.readOnly = readOnly_ || !editable;
    }
    grid_->setColumns(cols);
}

void DraftGridModel::setTitle(const QString& field, const QString& title)
{
    QVector<GridColumn> cols = grid_->columns();
    for (GridColumn& g : cols)
        if (g.field.compare(field, Qt::CaseInsensitive) == 0) {
            // Returns without touching the grid when the first matching column already has this
            // title.
            if (g.title == title)
                return;
            g.title = title;
        }
    grid_->setColumns(cols);
}

QVector<QVariant> DraftGridModel::valuesOf(const DraftRow& row) const
{
    QVector<QVariant> values;
    for (const FieldAccess& a : accessors())
        values << a.get(row);
    // Stock is filled in only with a source, a stored item (id above 0) and a declared stock
    // column; otherwise the accessor leaves it empty.
    if (stockOf_ && row.line.itemId > 0 && stockColumn_)
        values[stockField()] = stockOf_(row);
    return values;
}

int DraftGridModel::stockField()
{
    // Computed once; it is valid because fields() always follows the accessor table.
    static const int at = int(fields().indexOf(QStringLiteral("sub_kcs")));
    return at;
}

void DraftGridModel::setStockSource(std::function<double(const DraftRow&)> stockOf) { stockOf_ = std::move(stockOf); }

void DraftGridModel::reload(int currentRow)
{
    // The caller's row wins; without one the grid's current row is kept.
    const int keep = currentRow >= 0 ? currentRow : this->currentRow();
    // An invalid current index gives column -1, so the column falls back to 0.
    const int column = std::max(grid_->view()->currentIndex().column(), 0);
    data_.setFields(fields());
    for (const DraftRow& r : draft_.rows())
        data_.appendRow(valuesOf(r));
    // The kept row is clamped to the new row count: row 5 with 3 rows left becomes 2, and an empty
    // draft gives -1, so no row is selected.
    const int row = std::min(keep, draft_.rowCount() - 1);
    if (row >= 0)
        data_.setCurrent(row);
    grid_->refresh();
    if (row >= 0)
        grid_->view()->setCurrentIndex(grid_->model()->index(row, column));
}

void DraftGridModel::refreshRow(int row)
{
    if (row < 0 || row >= draft_.rowCount() || row >= data_.recordCount())
        return;
    // The whole row is read again, since one edit may change several computed fields.
    const QVector<QVariant> values = valuesOf(draft_.row(row));
    for (int f = 0; f < values.size(); ++f)
        data_.setValue(row, f, values[f]);
    DataSetModel* m = grid_->model();
    Q_EMIT m->dataChanged(m->index(row, 0), m->index(row, m->columnCount() - 1));
    // The footer sums follow an edit of the amount column.
    const int amount = columnOf(QStringLiteral("sub_wpje"));
    if (amount >= 0) {
        // The flag stays set only for this emit; the constructor's cellEdited handler skips
        // takeEdit while it is true.
        echoing_ = true;
        Q_EMIT m->cellEdited(row, amount);
        echoing_ = false;
    }
}

int DraftGridModel::currentRow() const
{
    const QModelIndex cur = grid_->view()->currentIndex();
    // With rows but no valid index the first row counts as current; -1 only when the draft is
    // empty.
    return cur.isValid() ? cur.row() : (draft_.rowCount() > 0 ? 0 : -1);
}

int DraftGridModel::columnOf(const QString& field) const
{
    // Model order: the column settings may have reordered the grid.
    const QVector<GridColumn>& cols = grid_->model()->columns();
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DraftGridModel::editFirstCell(int row)
{
    QTableView* view = grid_->view();
    const QHeaderView* h = view->horizontalHeader();
    // Walks visual order, so the first editable, visible column as the user arranged it gets the
    // editor.
    for (int v = 0; v < h->count(); ++v) {
        const int col = h->logicalIndex(v);
        const QModelIndex idx = grid_->model()->index(row, col);
        if (!h->isSectionHidden(col) && (grid_->model()->flags(idx) & Qt::ItemIsEditable)) {
            view->setCurrentIndex(idx);
            view->edit(idx);
            return;
        }
    }
}

void DraftGridModel::takeEdit(int row, const QString& field)
{
    const FieldAccess* a = accessOf(field);
    // Unknown fields and rows outside the draft are dropped silently.
    if (!a || row < 0 || row >= draft_.rowCount())
        return;
    const QVariant v = data_.value(row, field);
    // Numbers go through the draft so quantity, prices, tax and amount are recomputed together.
    if (a->number)
        draft_.edit(row, *a->number, v.toDouble());
    else if (a->setText)
        a->setText(draft_.editRow(row), v.toString());
    // The row is refreshed even for shown-only fields, which puts back the draft's value over what
    // was typed.
    refreshRow(row);
    Q_EMIT cellChanged(row, field);
}

} // namespace cs
