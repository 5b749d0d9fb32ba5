#pragma once
// What a party owes or is owed, from its ledger rows (zw_zwjl).
class Tdm;

namespace cs {

// Current balance of a party: receivable for a customer (kind "K"), payable otherwise.
double PartyBalance(Tdm& dm, int partyId);
// Balance of a party before the ledger row of a document, opening rows included.
double PartyBalanceBefore(Tdm& dm, int partyId, int documentId);

} // namespace cs
