#pragma once
// The demo company a new user opens on: warehouses, value lists, in/out
// types, an item tree, customers, suppliers, two operators and three months
// of posted business (DemoHistory.h), all saved through the core commands so
// that every rule of the entities applies.
#include "core/demo/DemoHistory.h"
#include "core/demo/DemoSettlements.h"

#include <QString>
#include <QVector>

class Tdm;

namespace cs {

struct DemoOperator {
    QString code, name, password;
};

// What CreateDemoCompany made.
struct DemoSummary {
    int warehouses = 0, units = 0, buyers = 0, inOutTypes = 0;
    int itemCategories = 0, items = 0; // nodes with sub-items; leaf items
    int partyCategories = 0, customers = 0, suppliers = 0;
    QVector<DemoOperator> operators;
    DemoHistorySummary history;
    DemoSettlementSummary settlements;
};

// Fills a new company in one transaction. A company that already holds
// parties, items, warehouses, operators besides the administrator, or whose
// administrator has set a password, is refused with cs::Error and left as it
// was: the demo never touches a real company.
//
// Option 22 ("关闭单位联动") is switched on before the parties are saved, so
// saving a party makes no region entry and no item. Each item is then held
// for its supplier (region wp_qy = the supplier's name, which the item's save
// adds to the region list), so the purchase receipt screen offers a
// supplier's items. The random details (contacts, phone numbers, margins,
// safety stock, the history's choices) come from fixed seeds, and the history
// ends on the server's today: every run on the same day makes the same company.
DemoSummary CreateDemoCompany(Tdm& dm);

} // namespace cs
