#pragma once
// The smallest master data a test needs: a party with a name and a kind
// ("K" customer, "G" supplier) and an item with a name and a number.
#include "db/Tdm.h"
#include "inventory/Items.h"
#include "parties/Parties.h"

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
