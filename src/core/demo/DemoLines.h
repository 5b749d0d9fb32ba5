#pragma once
// Document and order lines of the demo history, priced with the same line
// arithmetic the document screens use, and the quantities a small electrical
// trader moves in each unit of measure.
#include "core/inventory/DocumentStore.h"
#include "core/inventory/LineArithmetic.h"
#include "core/trade/OrderCommands.h"

#include <QString>
#include <QVector>

namespace cs::demo {

// A leaf item as the history trades it.
struct TradedItem {
    int id = 0;
    int warehouseId = 0;
    int supplierId = 0;
    QString unit;
    double purchasePrice = 0; // wp_cgdj, tax included
    double salePrice = 0;     // WP_LSJG, tax included
};

// The VAT rate on every demo line, in percent.
constexpr double kTaxRate = 13;

// Steps of a quantity: a sale moves 1..saleSteps × sale, an opening
// purchase purchaseMin..purchaseMax × purchase.
struct QuantitySteps {
    double sale;
    int saleSteps;
    double purchase;
    int purchaseMin, purchaseMax;
};
QuantitySteps StepsOf(const QString& unit);

// The largest whole number of `step` not above `available` (0 when none fits).
double WholeSteps(double available, double step);

// A purchase line at the item's purchase price, no discount; a receipt
// costs it at the price excluding tax, a return at the price itself.
DocumentLine PurchaseLine(const TradedItem& item, double quantity, bool forReturn = false);
// A delivery line: base price and float in percent through the masks.
DocumentLine DeliveryLine(const TradedItem& item, double quantity, double basePrice, double floatPercent, const LineMasks& masks);
// A return of `quantity` of a stored delivery line at its prices, linked
// to that line of delivery `deliveryId` numbered `deliveryNumber`.
DocumentLine ReturnLine(const DocumentLine& delivered, double quantity, int deliveryId, const QString& deliveryNumber);
// An order line of the kind at `price` (tax included), typed as the order
// screen's grid types it (a sales order through the masks).
OrderLine OrderLineAt(OrderKind kind, int itemId, double quantity, double price, const LineMasks& masks);

// Positions 0, 1, 2 ... in the given order, as a screen numbers its grid.
void NumberRows(QVector<DocumentLine>& lines);
// The sum of the lines' amounts, exact to the stored 4 decimals.
double TotalOf(const QVector<DocumentLine>& lines);

} // namespace cs::demo
