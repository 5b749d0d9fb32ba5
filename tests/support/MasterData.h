#pragma once
// The master data tests build their companies from, saved through the same
// rules the screens save by: parties, items and warehouses, their tree codes,
// and the system options a test switches.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/Items.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "core/system/tdblink.h"
#include "core/trade/PriceCommands.h"

namespace cs::test {

// A party: "K" customer, "G" supplier; `card` carries any other field (at the
// top level of the tree unless it names a parent code).
inline int NewParty(Tdm& dm, const QString& name, const QString& kind, PartyCard card = {})
{
    card.name = name;
    card.kind = kind;
    return SavePartyCard(dm, card, {});
}

// An item; `card` carries any other field (at the top level of the tree
// unless it names a parent code).
inline int NewItem(Tdm& dm, const QString& name, const QString& number, ItemCard card = {})
{
    card.name = name;
    card.number = number;
    return SaveItem(dm, card);
}

inline int NewWarehouse(Tdm& dm, const QString& number, const QString& name) { return SaveWarehouse(dm, {0, number, name, {}, false}); }

// A party's tree code (dw_bcbm): the parent code of the parties below it.
inline QString PartyCode(Tdm& dm, int party)
{
    return Scalar(dm, QStringLiteral("select dw_bcbm from jc_dwinfo where ID = ?"), {party}).toString();
}

// An item's tree code (WP_CCBM): the parent code of the items below a category.
inline QString ItemCode(Tdm& dm, int item)
{
    return Scalar(dm, QStringLiteral("select WP_CCBM from jc_wpinfo where ID = ?"), {item}).toString();
}

// Switches system option `id` (sys_xtcs) and reloads the parameters, as the
// parameter screen does.
inline void SetOption(Tdm& dm, int id, bool on)
{
    Exec(dm, QStringLiteral("update sys_xtcs set value1 = ? where ID = ?"), {on ? 1 : 0, id});
    tdblink::of(dm).LoadParameters();
}

// The company's rounding masks of sales prices and amounts (options 25, 26).
inline void SetLineMasks(Tdm& dm, const QString& price, const QString& amount)
{
    Exec(dm, QStringLiteral("update sys_xtcs set defvalue = ? where ID = 25"), {price});
    Exec(dm, QStringLiteral("update sys_xtcs set defvalue = ? where ID = 26"), {amount});
    tdblink::of(dm).LoadParameters();
}

// A price record saved as the price screens save it: `rate` is a customer's
// float in percent or a supplier's discount factor.
inline int NewPriceRecord(Tdm& dm, PriceSide side, int party, int item, double basePrice, double rate, double taxRate, const QDate& date)
{
    PriceRecordEdit record;
    record.partyId = party;
    record.itemId = item;
    record.basePrice = basePrice;
    record.rate = rate;
    record.taxRate = taxRate;
    record.date = date;
    return SavePriceRecord(dm, side, record);
}

} // namespace cs::test
