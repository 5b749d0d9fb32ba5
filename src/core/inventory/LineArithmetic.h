#pragma once
// What a document line recomputes when the user edits one of its cells.
// Purchase documents (receipts and returns) work with a discount factor and
// keep four decimals; sales deliveries work with a float in percent and
// round prices and amounts through the masks of the company options; sales
// returns use the delivery's formulas without the masks.
#include "core/inventory/DocumentStore.h"

#include <QString>

namespace cs {

enum class LineRules {
    Purchase,      // purchase receipts and returns
    SalesDelivery, // sales deliveries (and sales orders)
    SalesReturn,   // sales returns
};

// The editable numeric cells of a line.
enum class LineField {
    Quantity,      // sub_wpsl
    BasePrice,     // sub_zqdj: price before discount (purchase) or before the float (sales)
    Discount,      // sub_zkl: discount factor (purchase) or float in percent (sales)
    Price,         // sub_wpdj: price including tax, after discount
    TaxRate,       // sub_sl, percent
    PriceExTax,    // sub_bhsdj
    Amount,        // sub_wpje (purchase only; read-only on sales screens)
    FloatRatio,    // sub_dfb (sales returns: sets the reference price)
    MaterialCost,  // sub_clcbj: other receipts price = material cost × unit weight + processing fee
    UnitWeight,    // sub_dz
    ProcessingFee, // sub_jgf
};

// Rounding masks of sales deliveries: prices (option 25) and amounts
// (option 26); an unset option rounds to one decimal.
struct LineMasks {
    QString price = QStringLiteral("0.0");
    QString amount = QStringLiteral("0.0");
};

// Stores `value` into the edited cell and recomputes the cells that follow
// from it. Stored values keep at most four decimals.
void ApplyLineEdit(LineRules rules, DocumentLine& line, LineField field, double value, const LineMasks& masks = {});

} // namespace cs
