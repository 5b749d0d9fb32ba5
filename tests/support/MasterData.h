#pragma once
// The smallest master data a test needs: a party with a name and a kind
// ("K" customer, "G" supplier) and an item with a name and a number.
#include "core/db/Tdm.h"
#include "core/inventory/Items.h"
#include "core/parties/Parties.h"

namespace cs::test {

inline int NewParty(Tdm& dm, const QString& name, const QString& kind)
{
    PartyCard card;
    card.name = name;
    card.kind = kind;
    return SavePartyCard(dm, card, {});
}

inline int NewItem(Tdm& dm, const QString& name, const QString& number)
{
    ItemCard card;
    card.name = name;
    card.number = number;
    return SaveItem(dm, card);
}

} // namespace cs::test
