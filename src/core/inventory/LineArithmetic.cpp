#include "core/inventory/LineArithmetic.h"

#include "core/frame/TWEXTOOL.h"
#include "core/base/NumberText.h"

#include <functional>

namespace cs {
namespace {

double r4(double v) { return RoundHalfAway(v, 4); }

// The other receipt builds its price from material cost, unit weight and
// processing fee.
void composedPrice(DocumentLine& l, LineField field, double v)
{
    if (field == LineField::MaterialCost)
        l.materialCost = v;
    else if (field == LineField::UnitWeight)
        l.unitWeight = v;
    else
        l.processingFee = v;
    l.price = r4(l.materialCost * l.unitWeight + l.processingFee);
    l.amount = r4(l.quantity * l.price);
}

// Purchase screens: a discount factor (1 = none) between the price before
// and after discount; the price excluding tax is always the price after
// discount divided by (1 + rate).
void purchaseEdit(DocumentLine& l, LineField field, double v)
{
    const auto exTax = [&l](double price) { return r4(price / (1 + l.taxRate / 100)); };
    switch (field) {
    case LineField::Quantity:
        l.quantity = v;
        if (l.discountFactor == 0)
            l.discountFactor = 1;
        l.amount = r4(v * l.price);
        break;
    case LineField::BasePrice:
        l.priceBeforeDiscount = v;
        l.price = r4(v * l.discountFactor);
        l.amount = r4(l.quantity * l.price);
        l.priceExTax = exTax(l.price);
        break;
    case LineField::Discount:
        l.discountFactor = v;
        l.price = r4(l.priceBeforeDiscount * v);
        l.priceExTax = exTax(l.price);
        l.amount = r4(l.price * l.quantity);
        break;
    case LineField::Price:
        l.price = v;
        l.amount = r4(l.quantity * v);
        l.priceExTax = exTax(v);
        l.priceBeforeDiscount = l.discountFactor > 0 ? r4(v / l.discountFactor) : v;
        break;
    case LineField::TaxRate:
        l.taxRate = v;
        l.priceExTax = exTax(l.price);
        break;
    case LineField::PriceExTax:
        l.priceExTax = v;
        l.price = r4((1 + l.taxRate / 100) * v);
        l.amount = r4(l.quantity * l.price);
        if (l.discountFactor > 0)
            l.priceBeforeDiscount = r4(l.price / l.discountFactor);
        break;
    case LineField::Amount:
        // Without a quantity there is no price to derive: the amount stays as typed.
        l.amount = v;
        if (l.quantity != 0) {
            l.price = r4(v / l.quantity);
            l.priceExTax = exTax(l.price);
            if (l.discountFactor != 0)
                l.priceBeforeDiscount = r4(l.price / l.discountFactor);
        }
        break;
    case LineField::FloatRatio: l.floatRatio = v; break;
    case LineField::MaterialCost:
    case LineField::UnitWeight:
    case LineField::ProcessingFee: composedPrice(l, field, v); break;
    }
}

// Sales screens: a float in percent on the base price. The price excluding
// tax is always the price divided by (1 + rate), whichever cell changed, so
// one gross price and rate never give two different net prices.
void salesEdit(DocumentLine& l, LineField field, double v, const std::function<double(double)>& P, const std::function<double(double)>& A,
               bool isReturn)
{
    const auto net = [&] { return P(l.price / (l.taxRate / 100 + 1)); };
    switch (field) {
    case LineField::Quantity:
        l.quantity = v;
        l.amount = A(v * l.price);
        if (isReturn)
            l.priceExTax = net();
        break;
    case LineField::BasePrice:
        l.priceBeforeDiscount = v;
        l.price = P((l.discountFactor + 100) / 100 * v);
        l.amount = A(l.quantity * l.price);
        l.priceExTax = net();
        break;
    case LineField::Discount:
        l.discountFactor = v;
        l.price = P((v / 100 + 1) * l.priceBeforeDiscount);
        l.priceExTax = net();
        l.amount = A(l.price * l.quantity);
        break;
    case LineField::Price:
        l.price = v;
        l.amount = A(l.quantity * v);
        l.priceExTax = net();
        break;
    case LineField::TaxRate:
        l.taxRate = v;
        l.priceExTax = net();
        break;
    case LineField::PriceExTax:
        l.priceExTax = v;
        l.price = P((l.taxRate / 100 + 1) * v);
        l.amount = A(l.quantity * l.price);
        break;
    case LineField::Amount: l.amount = A(v); break;
    case LineField::FloatRatio:
        l.floatRatio = v;
        if (isReturn)
            l.referencePrice = r4((v + 1) * l.costPrice);
        break;
    case LineField::MaterialCost:
    case LineField::UnitWeight:
    case LineField::ProcessingFee: composedPrice(l, field, v); break;
    }
}

} // namespace

void ApplyLineEdit(LineRules rules, DocumentLine& line, LineField field, double value, const LineMasks& masks)
{
    switch (rules) {
    case LineRules::Purchase: purchaseEdit(line, field, value); return;
    case LineRules::SalesDelivery:
        salesEdit(
            line, field, value, [&](double x) { return TWEXTOOL::RoundByFormat(masks.price, x); },
            [&](double x) { return TWEXTOOL::RoundByFormat(masks.amount, x); }, false);
        return;
    case LineRules::SalesReturn: salesEdit(line, field, value, r4, r4, true); return;
    }
}

} // namespace cs
