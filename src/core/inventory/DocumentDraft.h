#pragma once
// The document a screen is editing, before it is saved: the header, the grid
// rows with the item texts they show, and whether anything changed since the
// last load or save. The screen's grid model wraps it, so the arithmetic a
// user sees is the arithmetic the tests check.
#include "core/inventory/DocumentStore.h"
#include "core/inventory/LineArithmetic.h"

#include <QString>
#include <QVector>

#include <optional>

namespace cs {

// A grid row: the line and the item texts shown beside it (jc_wpinfo).
struct DraftRow {
    DocumentLine line;
    QString itemNo;        // wp_no
    QString itemName;      // wp_mc
    QString model;         // wp_xh
    QString size;          // wp_gg (规格)
    QString unit;          // wp_jldw
    QString category;      // wp_cplb
    QString warehouseName; // ck_mc of the line's own warehouse (sub_ckid)
    double fulfilled = 0;  // an order row: delivered or received so far (SUB_FHSL), shown only
    double production = 0; // a sales order row: quantity to produce (sub_scsl), not shown
    bool mrp = false;      // a purchase order row: takes part in the requirement run (sub_mrp)
    bool isBlank() const;
};

// The numeric cells of a row as a clerk types them, in the grid's order:
// quantity, tax rate, discount factor (float in percent on sales lines),
// price before discount, price, price excluding tax, amount. A cell left
// empty is not typed. Lines filled from an order, a price record, a delivery
// or a count are typed this way, so they follow the arithmetic and masks a
// clerk's typing follows.
struct TypedCells {
    std::optional<double> quantity, taxRate, discount, basePrice, price, priceExTax, amount;
};

class DocumentDraft;
// Types `cells` into `line` as a draft of `documentType` with `masks`
// types them into one of its rows.
void TypeCells(int documentType, const LineMasks& masks, DocumentLine& line, const TypedCells& cells);

class DocumentDraft {
public:
    explicit DocumentDraft(int documentType, const LineMasks& masks = {});

    int documentType() const { return type_; }
    const LineMasks& masks() const { return masks_; }
    LineRules rules() const { return rules_; }

    DocumentHeader header;

    const QVector<DraftRow>& rows() const { return rows_; }
    int rowCount() const { return int(rows_.size()); }
    const DraftRow& row(int i) const { return rows_[i]; }
    // Direct access for filling a row from an item or an order line; marks
    // the draft modified.
    DraftRow& editRow(int i);

    // A cell typed by the user: the value and everything that follows from it.
    void edit(int row, LineField field, double value);
    // The cells typed one after the other into the row.
    void type(int row, const TypedCells& cells);

    int appendRow(const DraftRow& row = {});
    // An empty row before `before`; every row's position is numbered again
    // 0, 1, 2 ... in grid order. Returns the new row's index.
    int insertRow(int before);
    void removeRow(int row);

    // The header's warehouse becomes `warehouseId` (named `name`): the rows
    // that carried the old one follow it, so a document entered for one
    // warehouse moves as a whole; rows in a warehouse of their own, and rows
    // without one (they take the header's when saved), stay as they are.
    void setHeaderWarehouse(int warehouseId, const QString& name);

    // Replaces everything with a stored document (or an empty new one).
    void load(const StoredDocument& doc, const QVector<DraftRow>& rows);
    void clear(const DocumentHeader& fresh);

    bool modified() const { return modified_; }
    void markModified() { modified_ = true; }
    void markSaved() { modified_ = false; }

    // Whether a row becomes a line when saved: a delivery saves rows with an
    // item name, returns and purchase returns rows with an item, a purchase
    // receipt every row that is not blank (a row without an item is refused
    // by the line's own save).
    bool savesRow(const DraftRow& row) const;
    // The rows that become lines, in grid order.
    QVector<DocumentLine> linesToSave() const;

private:
    void editInvoiceLine(DocumentLine& line, LineField field, double value);

    int type_;
    LineRules rules_;
    LineMasks masks_;
    QVector<DraftRow> rows_;
    bool modified_ = false;
};

} // namespace cs
