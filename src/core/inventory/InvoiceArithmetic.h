#pragma once
// What an invoice line recomputes when a cell is edited, on the screens'
// draft rows and on the lines cangshu-cli reads alike (any line type with
// quantity, price, taxRate, priceExTax and amount). Price excluding tax =
// price / (1 + rate/100); values keep four decimals, the rate two.
#include "core/entities/StoredNumbers.h"
#include "core/frame/DocType.h"

namespace cs {

// Whether a draft or document type is an invoice (the kinds of the invoice
// journal rows), and which.
inline bool IsSalesInvoiceType(int type) { return type == code(DocType::SalesInvoiceLine); }
inline bool IsInvoiceType(int type) { return IsSalesInvoiceType(type) || type == code(DocType::PurchaseInvoiceLine); }

// The editable numeric cells of an invoice line.
enum class InvoiceField {
    Quantity,   // KPSL 开票数量
    Price,      // KPDJ 开票单价, tax included
    TaxRate,    // wpsl 税率(%)
    PriceExTax, // bhsdj 不含税单价
    Amount,     // KPJE 开票金额: typed on purchase invoices only
};

template <class Line> void ApplyInvoiceEdit(bool sales, Line& l, InvoiceField field, double value)
{
    const auto exTax = [](double price, double rate) { return RoundToScale(price / (rate / 100 + 1), 4); };
    switch (field) {
    case InvoiceField::Quantity:
        l.quantity = RoundToScale(value, 4);
        l.amount = RoundToScale(l.quantity * l.price, 4);
        break;
    case InvoiceField::Price:
        l.price = RoundToScale(value, 4);
        l.amount = RoundToScale(l.price * l.quantity, 4);
        l.priceExTax = exTax(l.price, l.taxRate);
        break;
    case InvoiceField::TaxRate:
        l.taxRate = RoundToScale(value, 2);
        l.priceExTax = exTax(l.price, l.taxRate);
        break;
    case InvoiceField::PriceExTax:
        l.priceExTax = RoundToScale(value, 4);
        // A sales invoice keeps its tax-included price as typed.
        if (!sales) {
            l.price = RoundToScale((l.taxRate / 100 + 1) * l.priceExTax, 4);
            l.amount = RoundToScale(l.price * l.quantity, 4);
        }
        break;
    case InvoiceField::Amount:
        if (sales)
            break;
        l.amount = RoundToScale(value, 4);
        if (l.quantity != 0) {
            l.price = RoundToScale(l.amount / l.quantity, 4);
            l.priceExTax = exTax(l.price, l.taxRate);
        }
        break;
    }
}

} // namespace cs
