/*
 * Builds the demo's document and order lines by feeding values through the same line-edit rules
 * the screens use, so the derived price, tax and amount cells come out as entering them by hand
 * would. StepsOf gives the quantity steps and bounds per unit, WholeSteps rounds quantities down
 * to whole steps, and NumberRows and TotalOf prepare and sum lines before saving.
 */
#include "core/demo/DemoLines.h"

#include "core/inventory/StockAndCost.h"
#include "core/inventory/DocumentDraft.h"

#include <cmath>

namespace cs::demo {

// Matches the unit text exactly; any other unit gets the last set of values.
QuantitySteps StepsOf(const QString& unit)
{
    if (unit == QStringLiteral("米"))
        return {50, 8, 500, 2, 6};
    if (unit == QStringLiteral("个"))
        return {5, 12, 50, 2, 8};
    if (unit == QStringLiteral("千克"))
        return {5, 4, 20, 2, 5};
    if (unit == QStringLiteral("台"))
        return {1, 4, 5, 2, 5};
    return {1, 5, 10, 1, 4}; // 箱, 套
}

// Rounds down to whole steps, zero when less than one step: 17 with step 5 gives 15, 4 gives 0.
// The 1e-9 keeps a quotient such as 2.9999999 from losing a whole step.
double WholeSteps(double available, double step) { return available < step ? 0 : std::floor(available / step + 1e-9) * step; }

DocumentLine PurchaseLine(const TradedItem& item, double quantity, bool forReturn)
{
    DocumentLine l;
    l.itemId = item.id;
    l.warehouseId = item.warehouseId;
    l.discountFactor = 1;
    // Quantity, then tax rate, then base price: each edit re-derives the other cells under the
    // purchase rules, so the base price comes last.
    ApplyLineEdit(LineRules::Purchase, l, LineField::Quantity, quantity);
    ApplyLineEdit(LineRules::Purchase, l, LineField::TaxRate, kTaxRate);
    ApplyLineEdit(LineRules::Purchase, l, LineField::BasePrice, item.purchasePrice);
    // A return costs at the line price, a receipt at the price without tax.
    l.costPrice = forReturn ? l.price : l.priceExTax;
    return l;
}

DocumentLine DeliveryLine(const TradedItem& item, double quantity, double basePrice, double floatPercent, const LineMasks& masks)
{
    DocumentLine l;
    l.itemId = item.id;
    l.warehouseId = item.warehouseId;
    l.quantity = quantity;
    // The float percent goes into discountFactor directly; the single base-price edit below then
    // derives the remaining cells with the screen's masks.
    l.discountFactor = floatPercent;
    l.taxRate = kTaxRate;
    ApplyLineEdit(LineRules::SalesDelivery, l, LineField::BasePrice, basePrice, masks);
    return l;
}

DocumentLine ReturnLine(const DocumentLine& delivered, double quantity, int deliveryId, const QString& deliveryNumber)
{
    DocumentLine l;
    l.itemId = delivered.itemId;
    l.warehouseId = delivered.warehouseId;
    // Prices are copied from the delivered line, and the quantity edit then recomputes the amounts
    // under the sales return rules.
    l.priceBeforeDiscount = delivered.priceBeforeDiscount;
    l.discountFactor = delivered.discountFactor;
    l.price = delivered.price;
    l.taxRate = delivered.taxRate;
    ApplyLineEdit(LineRules::SalesReturn, l, LineField::Quantity, quantity);
    // orderId and orderNumber here hold the delivery's ID and number, and linkedLineId the
    // delivered line's autoid.
    l.orderId = deliveryId;
    l.linkedLineId = delivered.autoid;
    l.orderNumber = deliveryNumber;
    return l;
}

OrderLine OrderLineAt(OrderKind kind, int itemId, double quantity, double price, const LineMasks& masks)
{
    DocumentLine typed;
    // The cells are typed into a scratch document line with the order kind's code and masks; only
    // the resulting values are copied to the order line.
    TypeCells(code(kind), masks, typed, {.quantity = quantity, .taxRate = kTaxRate, .price = price});
    OrderLine l;
    l.itemId = itemId;
    l.quantity = typed.quantity;
    l.price = typed.price;
    l.amount = typed.amount;
    l.taxRate = typed.taxRate;
    l.priceExTax = typed.priceExTax;
    return l;
}

void NumberRows(QVector<DocumentLine>& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        // Both fields get the zero-based position in the vector.
        lines[i].rowNumber = i;
        lines[i].position = i;
    }
}

double TotalOf(const QVector<DocumentLine>& lines)
{
    // Each amount is converted with ToUnits before adding and the sum converted back once, so the
    // total is the sum of the converted amounts, not of the raw doubles.
    Units total = 0;
    for (const DocumentLine& l : lines)
        total += ToUnits(l.amount);
    return FromUnits(total);
}

} // namespace cs::demo
