#pragma once
// The document kinds as one named type. The value of each enumerator is the
// number stored in djlx (dbjl, sfd, the ledgers) and passed to OpenDocument,
// so nothing stored changes when code names a kind instead of its number.
// Orders keep their own djlx (1 sales, 2 purchase) in xs_dd: OrderKind names
// them where only orders are meant, SalesOrder and PurchaseOrder where an
// order is one document type among the others (OpenDocument, the screens).

namespace cs {

enum class DocType : int {
    OpeningStock = 0,
    SalesOrder = 1,
    PurchaseOrder = 2,
    PurchaseReceipt = 11,
    PurchaseReturn = 12,
    OtherReceipt = 13,
    SalesDelivery = 21,
    SalesReturn = 22,
    OtherIssue = 23,
    Receipt = 31,  // 收款单 (sfd)
    Payment = 32,  // 付款单 (sfd)
    Transfer = 33, // 提现或转账 in mixed document lists
    ProductionPlan = 41,
    Loss = 61,                 // 报损单
    Overflow = 62,             // 报溢单
    CostAdjustment = 63,       // 成本调整单
    TransferOut = 91,          // ledger row of a transfer's paying account
    TransferIn = 92,           // ledger row of a transfer's receiving account
    PurchaseInvoiceLine = 110, // purchase statement journal row of an invoice line
    SalesInvoiceLine = 210,    // sales statement journal row of an invoice line
    ReceiptDiscount = 311,     // statement journal row of a receipt's discount
    PaymentDiscount = 321,     // statement journal row of a payment's discount
    ProductionIssue = 188,     // 生产领料单: one item in the header's wpid
    // Ledger rows that belong to no document of a kind above.
    OpeningBalance = 0, // zw_zwjl, zw_zkjl row of a party's or an account's opening balance (djid 0)
    InvoiceBalance = 0, // zw_zwjlf row of an invoice (djid the invoice)
};

enum class OrderKind : int {
    Sales = 1,
    Purchase = 2,
};

constexpr int code(DocType t) { return static_cast<int>(t); }
constexpr int code(OrderKind k) { return static_cast<int>(k); }
constexpr DocType docType(OrderKind k) { return k == OrderKind::Sales ? DocType::SalesOrder : DocType::PurchaseOrder; }

// Stock documents (dbjl): the kinds whose lines move stock.
constexpr bool isStockDocument(int djlx)
{
    switch (static_cast<DocType>(djlx)) {
    case DocType::OpeningStock:
    case DocType::PurchaseReceipt:
    case DocType::PurchaseReturn:
    case DocType::OtherReceipt:
    case DocType::SalesDelivery:
    case DocType::SalesReturn:
    case DocType::OtherIssue:
    case DocType::Loss:
    case DocType::Overflow: return true;
    default: return false;
    }
}

// Lines of the kind go into stock (sub_fg 1); the rest of the stock kinds go out.
constexpr bool isInbound(int djlx)
{
    switch (static_cast<DocType>(djlx)) {
    case DocType::OpeningStock:
    case DocType::PurchaseReceipt:
    case DocType::OtherReceipt:
    case DocType::SalesReturn:
    case DocType::Overflow: return true;
    default: return false;
    }
}

// Kinds that write the party ledger zw_zwjl when posted.
constexpr bool keepsPartyLedger(int djlx)
{
    switch (static_cast<DocType>(djlx)) {
    case DocType::PurchaseReceipt:
    case DocType::PurchaseReturn:
    case DocType::SalesDelivery:
    case DocType::SalesReturn:
    case DocType::Receipt:
    case DocType::Payment: return true;
    default: return false;
    }
}

// Purchase receipts and returns (11, 12) and sales deliveries and returns
// (21, 22): the stock documents with a party, its ledger and its invoices.
constexpr bool isTradeDocument(int djlx) { return isStockDocument(djlx) && keepsPartyLedger(djlx); }

// Sales deliveries and purchase receipts: the lines that deliver an order
// line (its delivered quantity) and leave a party price record.
constexpr bool fulfilsOrder(int djlx) { return djlx == code(DocType::SalesDelivery) || djlx == code(DocType::PurchaseReceipt); }

// Purchase receipts and returns: priced and printed from the supplier side.
constexpr bool isPurchaseDocument(int djlx) { return djlx == code(DocType::PurchaseReceipt) || djlx == code(DocType::PurchaseReturn); }

// The customer side (sales statement journal cw_jcjl) rather than the supplier side (cw_jcjl1).
constexpr bool isSalesSide(int djlx)
{
    switch (static_cast<DocType>(djlx)) {
    case DocType::SalesDelivery:
    case DocType::SalesReturn:
    case DocType::Receipt:
    case DocType::SalesInvoiceLine:
    case DocType::ReceiptDiscount: return true;
    default: return false;
    }
}

} // namespace cs
