#pragma once
// The price proposals documents read from the price records.
#include "core/db/DataSet.h"

#include <QDate>
#include <memory>

class Tdm;
class TJC_KHWPZL;

namespace cs {

// The record of this party and item that applies at `date`: the latest djrq
// not after that day (of two on the same day, the later written). With none,
// a new empty record (all prices and rates 0, not loaded()).
std::unique_ptr<TJC_KHWPZL> PriceRecordAt(Tdm& dm, int itemId, int partyId, const QDate& date);

struct PartyPrice {
    double price = 0;   // including tax
    double taxRate = 0; // percent
    double priceExTax = 0;
};

// A supplier's last price for an item. A party whose dw_qjfs is "1" takes it
// from its latest price record; any other from the latest order price
// history row (JC_GKJGB). Zeros when there is none.
PartyPrice LastPartyPrice(Tdm& dm, int itemId, int partyId);

// The price (wpdj) of the latest price record of the party and item; on one
// date the record written last wins. 0 when there is none.
double LastCustomerPrice(Tdm& dm, int partyId, int itemId);

// Earlier prices of an item with a party on documents of the kind the
// calling screen edits: purchase receipts and returns for a purchase
// receipt or return, sales deliveries for a delivery or a
// sales return. Fields sub_wpdj (price), djrq (date), sub_wpsl (quantity),
// newest first. Any other type lists nothing.
DataSet HistoryPrices(Tdm& dm, int partyId, int itemId, int documentType);

} // namespace cs
