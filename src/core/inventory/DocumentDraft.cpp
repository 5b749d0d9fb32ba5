/*
 * Holds an unsaved stock document on screen: a header and a list of rows, each carrying a
 * DocumentLine plus display texts. Edits to a line's numbers go to the invoice arithmetic for
 * invoice types and to ApplyLineEdit with the type's rounding rules otherwise, while structural
 * edits renumber positions and mark the draft modified. linesToSave then filters rows by the
 * type's rule and fills in costs and positions for saving. TypeCells runs the same edit path on a
 * single line through a throwaway draft.
 */
#include "core/inventory/DocumentDraft.h"

#include "core/frame/DocType.h"
#include "core/inventory/InvoiceArithmetic.h"

#include <utility>

namespace cs {
namespace {

LineRules rulesOf(int type)
{
    // Any type other than a sales order, delivery or return follows the purchase rules.
    switch (static_cast<DocType>(type)) {
    case DocType::SalesOrder: // a sales order rounds as a delivery does
    case DocType::SalesDelivery: return LineRules::SalesDelivery;
    case DocType::SalesReturn: return LineRules::SalesReturn;
    default: return LineRules::Purchase;
    }
}

} // namespace

bool DraftRow::isBlank() const
{
    // A row is blank only when it has no item and every one of these texts is empty or spaces.
    return line.itemId <= 0 && itemNo.trimmed().isEmpty() && itemName.trimmed().isEmpty() && model.trimmed().isEmpty()
        && size.trimmed().isEmpty();
}

DocumentDraft::DocumentDraft(int documentType, const LineMasks& masks) : type_(documentType), rules_(rulesOf(documentType)), masks_(masks)
{
    header.type = documentType;
}

DraftRow& DocumentDraft::editRow(int i)
{
    modified_ = true;
    return rows_[i];
}

void DocumentDraft::edit(int row, LineField field, double value)
{
    if (IsInvoiceType(type_))
        editInvoiceLine(rows_[row].line, field, value);
    else
        ApplyLineEdit(rules_, rows_[row].line, field, value, masks_);
    modified_ = true;
}

void DocumentDraft::type(int row, const TypedCells& cells)
{
    // Typed cells are applied in this fixed order, each edit seeing the results of the earlier
    // ones, e.g. when both a quantity and an amount are typed the quantity goes first; absent
    // cells are skipped.
    const std::pair<LineField, const std::optional<double>&> order[] = {
        {LineField::Quantity, cells.quantity},   {LineField::TaxRate, cells.taxRate},       {LineField::Discount, cells.discount},
        {LineField::BasePrice, cells.basePrice}, {LineField::Price, cells.price},           {LineField::PriceExTax, cells.priceExTax},
        {LineField::Amount, cells.amount},
    };
    for (const auto& [field, value] : order)
        if (value)
            edit(row, field, *value);
}

void TypeCells(int documentType, const LineMasks& masks, DocumentLine& line, const TypedCells& cells)
{
    DocumentDraft draft(documentType, masks);
    draft.appendRow();
    draft.editRow(0).line = line;
    draft.type(0, cells);
    line = draft.row(0).line;
}

// An invoice line has no discount or float: those cells take no edit.
void DocumentDraft::editInvoiceLine(DocumentLine& line, LineField field, double value)
{
    const bool sales = IsSalesInvoiceType(type_);
    switch (field) {
    case LineField::Quantity: return ApplyInvoiceEdit(sales, line, InvoiceField::Quantity, value);
    case LineField::Price: return ApplyInvoiceEdit(sales, line, InvoiceField::Price, value);
    case LineField::TaxRate: return ApplyInvoiceEdit(sales, line, InvoiceField::TaxRate, value);
    case LineField::PriceExTax: return ApplyInvoiceEdit(sales, line, InvoiceField::PriceExTax, value);
    case LineField::Amount: return ApplyInvoiceEdit(sales, line, InvoiceField::Amount, value);
    default: return;
    }
}

int DocumentDraft::appendRow(const DraftRow& row)
{
    rows_.append(row);
    // Only the appended row gets its position; earlier rows keep theirs.
    rows_.last().line.position = rows_.size() - 1;
    modified_ = true;
    return int(rows_.size()) - 1;
}

int DocumentDraft::insertRow(int before)
{
    // Out-of-range positions clamp to the ends, e.g. -1 inserts first and any index past the end
    // appends.
    before = std::clamp(before, 0, int(rows_.size()));
    rows_.insert(before, DraftRow{});
    for (int i = 0; i < rows_.size(); ++i) {
        rows_[i].line.subPosition = i;
        rows_[i].line.position = i;
    }
    modified_ = true;
    return before;
}

void DocumentDraft::removeRow(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    rows_.remove(row);
    modified_ = true;
}

void DocumentDraft::setHeaderWarehouse(int warehouseId, const QString& name)
{
    const int old = header.warehouseId;
    if (old == warehouseId)
        return;
    header.warehouseId = warehouseId;
    // Rows that followed the old header warehouse move with it, while rows set to another
    // warehouse stay; with no old warehouse no row changes, and a new id of 0 or less clears the
    // moved rows' names.
    if (old > 0)
        for (DraftRow& r : rows_)
            if (r.line.warehouseId == old) {
                r.line.warehouseId = warehouseId;
                r.warehouseName = warehouseId > 0 ? name : QString();
            }
    modified_ = true;
}

void DocumentDraft::load(const StoredDocument& doc, const QVector<DraftRow>& rows)
{
    header = doc.header;
    rows_ = rows;
    // A freshly loaded or cleared draft counts as unmodified until the next edit.
    modified_ = false;
}

void DocumentDraft::clear(const DocumentHeader& fresh)
{
    header = fresh;
    header.type = type_;
    rows_.clear();
    modified_ = false;
}

bool DocumentDraft::savesRow(const DraftRow& r) const
{
    // A delivery row is kept when it has an item name, returns and invoices need an item id, and
    // other types keep any row that is not blank.
    if (type_ == code(DocType::SalesDelivery))
        return !r.itemName.trimmed().isEmpty();
    if (type_ == code(DocType::SalesReturn) || type_ == code(DocType::PurchaseReturn) || IsInvoiceType(type_))
        return r.line.itemId > 0;
    // A row left blank (the new line Enter opens after the last one) is no line.
    return !r.isBlank();
}

QVector<DocumentLine> DocumentDraft::linesToSave() const
{
    QVector<DocumentLine> out;
    int saved = 0;
    for (const DraftRow& r : rows_) {
        if (!savesRow(r))
            continue;
        DocumentLine l = r.line;
        // A purchase line's cost: the price excluding tax on a receipt, the
        // price as returned on a return.
        if (type_ == code(DocType::PurchaseReceipt))
            l.costPrice = l.priceExTax;
        else if (type_ == code(DocType::PurchaseReturn))
            l.costPrice = l.price;
        if (type_ == code(DocType::SalesDelivery)) {
            // Positions count the saved rows from 0.
            l.rowNumber = saved;
            l.position = saved;
        }
        ++saved;
        out.append(l);
    }
    return out;
}

} // namespace cs
