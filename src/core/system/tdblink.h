#pragma once
// The company options of sys_xtcs, copied into memory once when the program
// starts (LoadParameters). Changes saved on the parameter screen reach this
// copy at the next start; the costing method is read from the table each time
// it is needed (CostingMethod).
#include <QMap>
#include <QString>

class Tdm;

namespace cs {

// The rows of sys_xtcs the program reads, by their fixed id (the value).
// On/off options are read through tdblink::option, the others through the
// accessors of tdblink that name them.
enum class Option : int {
    NegativeStockAllowed = 5,        // stock may go below 0
    ZeroPriceAllowed = 6,            // lines may carry a price of 0
    ConfirmOrderSave = 7,            // order screens confirm every successful save
    CostingMethod = 8,               // text: "设定成本" or "移动加权平均法"
    DefaultWarehouse = 9,            // text: the default warehouse's code
    DeliveryDiscountPanel = 10,      // the sales delivery screen shows its discount panel
    RefuseOverDelivery = 12,         // deliveries and receipts may not exceed the order line
    MaterialRequirementButton = 14,  // the purchase order screen's "物料需求明细" instead of "供选MRP"
    IssueWarehouseFromStock = 16,    // other issues: a picked item's warehouse is one holding it
    ReturnFromOpenOrder = 17,        // sales returns: an entered item takes the earliest open order line
    IssueQuantityFromOpenOrder = 19, // other issues: a picked item's quantity is the open order quantity
    MarkPricedItems = 21,            // saving a customer price marks the item
    PartyCouplingOff = 22,           // "关闭单位联动": parties create no regions or items; items by code
    DeliveryPriceFromItem = 23,      // sales deliveries: a picked item's base price from the item
    ReceiptPriceFromItem = 24,       // purchase receipts: a picked item's base price from the item
    PriceMask = 25,                  // text: rounding mask of unit prices
    AmountMask = 26,                 // text: rounding mask of amounts
    HideTaxLabel = 27,               // text read as on/off
    DeliveryBlankRows = 28,          // text read as a number
    CompanyHeading = 29,             // text: the heading of printed documents
};

constexpr int code(Option o) { return static_cast<int>(o); }

// The company heading printed above documents: option 29 ("公司名称"), read
// at each print; empty while the option holds no text.
QString CompanyHeading(Tdm& dm);

} // namespace cs

class tdblink {
public:
    explicit tdblink(Tdm& dm); // runs LoadParameters

    // The options of the company open on `dm`: loaded on first use (after the
    // schema is current) and kept with the connection.
    static tdblink& of(Tdm& dm);

    void LoadParameters();

    // An on/off option (ids 1, 2, 4–7, 10–17, 19–24); off when the row is missing.
    bool option(cs::Option id) const { return option(cs::code(id)); }
    bool option(int id) const { return options_.value(id, false); }
    // Id 9: the default warehouse's id, 0 when none is set or found.
    int defaultWarehouseId() const { return defaultWarehouseId_; }
    // Ids 25 and 26: rounding masks of unit prices and of amounts ("0.0" when empty).
    QString priceMask() const { return priceMask_; }
    QString amountMask() const { return amountMask_; }
    // Id 27: the sales delivery screen hides its tax label.
    bool hideTaxLabel() const { return hideTaxLabel_; }
    // Id 28: blank line rows the sales delivery screen fills up to (0 = none).
    int deliveryBlankRows() const { return deliveryBlankRows_; }
    // Set when the stored text of id 28 was not a number (then read as 0);
    // the parameter screen shows it.
    QString problem() const { return problem_; }

    // Id 8, read from the table: "设定成本" or "移动加权平均法".
    QString CostingMethod() const;

private:
    Tdm& dm_;
    QMap<int, bool> options_;
    int defaultWarehouseId_ = 0;
    QString priceMask_ = QStringLiteral("0.0");
    QString amountMask_ = QStringLiteral("0.0");
    bool hideTaxLabel_ = false;
    int deliveryBlankRows_ = 0;
    QString problem_;
};

// Reads an on/off option kept as text: "1"/"true"/"yes" and other non-zero
// numbers are on; anything else is off.
bool TextAsSwitch(const QString& text);
