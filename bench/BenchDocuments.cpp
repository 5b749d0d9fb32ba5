/*
 * Builds benchmark inputs through the engine's own save and prepare calls. MasterData writes
 * warehouses, parties and items under one transaction guard and returns their ids. LineOf and
 * HeaderOf fill plain structs, NewHeader takes its date and number from PrepareNewDocument, and
 * DraftOf wraps a header and its lines in a draft the way a screen holds it.
 */
#include "BenchDocuments.h"

#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/inventory/Items.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "core/system/NewDocument.h"

namespace bench {

Company MasterData(Tdm& dm, int items, int stores, int parties)
{
    Company c;
    // All saves share one transaction, which is committed only after the last item is written.
    cs::TransactionGuard guard(dm);
    // The code is padded to at least two digits: store 1 gets "01", store 12 gets "12" and store
    // 100 gets "100".
    for (int i = 0; i < stores; ++i)
        c.stores.push_back(cs::SaveWarehouse(
            dm, {0, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("仓库%1").arg(i + 1), {}, false}));
    for (int i = 0; i < parties; ++i) {
        cs::PartyCard card;
        card.name = QStringLiteral("单位%1").arg(i + 1);
        // Odd indexes get kind "K" and go to customers; even ones get "G" and go to suppliers.
        // With 5 parties that makes 3 suppliers and 2 customers.
        card.kind = i % 2 ? QStringLiteral("K") : QStringLiteral("G");
        card.parentCode = QStringLiteral("00000");
        (i % 2 ? c.customers : c.suppliers).push_back(cs::SavePartyCard(dm, card, {}));
    }
    for (int i = 0; i < items; ++i) {
        cs::ItemCard card;
        card.name = QStringLiteral("物品%1").arg(i + 1);
        // The number is padded to six digits, so the first item is W000001.
        card.number = QStringLiteral("W%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        c.items.push_back(cs::SaveItem(dm, card));
    }
    guard.commit();
    return c;
}

cs::DocumentLine LineOf(int item, int store, double quantity, double price)
{
    cs::DocumentLine l;
    l.itemId = item;
    l.warehouseId = store;
    l.quantity = quantity;
    l.price = price;
    // With no tax and no discount, the ex-tax price and the cost price both equal the price.
    // Quantity 3 at 2.5 gives an amount of 7.5.
    l.priceExTax = price;
    l.costPrice = price;
    l.amount = quantity * price;
    l.discountFactor = 1;
    l.taxRate = 0;
    return l;
}

cs::DocumentHeader HeaderOf(int type, const QDate& date, int party, int store, int number)
{
    cs::DocumentHeader h;
    h.type = type;
    h.date = date;
    h.partyId = party;
    h.warehouseId = store;
    // The number is padded to eight digits, so 42 becomes B00000042.
    h.number = QStringLiteral("B%1").arg(number, 8, 10, QLatin1Char('0'));
    h.maker = QStringLiteral("bench");
    return h;
}

cs::DocumentHeader NewHeader(Tdm& dm, cs::DocType type, int party, int store)
{
    const cs::NewDocumentHeader fresh = cs::PrepareNewDocument(dm, type);
    // A number of 0 is passed only to fill the struct; the prepared number replaces it on the next
    // line.
    cs::DocumentHeader h = HeaderOf(cs::code(type), fresh.date, party, store, 0);
    h.number = fresh.number;
    return h;
}

cs::DocumentDraft DraftOf(const cs::DocumentHeader& header, const QVector<cs::DocumentLine>& lines)
{
    cs::DocumentDraft draft(header.type);
    draft.clear(header);
    for (const cs::DocumentLine& line : lines) {
        cs::DraftRow row;
        row.line = line;
        // The name is built from the item id rather than read from the item card.
        row.itemName = QStringLiteral("物品%1").arg(line.itemId);
        draft.appendRow(row);
    }
    return draft;
}

} // namespace bench
