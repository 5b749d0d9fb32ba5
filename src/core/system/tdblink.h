#pragma once
// The company options of sys_xtcs, copied into memory once when the program
// starts (LoadParameters). Changes saved on the parameter screen reach this
// copy at the next start; the costing method is read from the table each time
// it is needed (CostingMethod).
#include <QMap>
#include <QString>

class Tdm;

class tdblink {
public:
    explicit tdblink(Tdm& dm); // runs LoadParameters

    void LoadParameters();

    // An on/off option (ids 1, 2, 4–7, 10–17, 19–24); off when the row is missing.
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
