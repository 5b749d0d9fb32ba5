#include "core/inventory/DraftCommands.h"

#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_DWINFO.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/frame/DocType.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/OtherDocumentLines.h"

namespace cs {
namespace {

// Types whose rows may name their items by text when item codes are off.
bool namesItemsByText(int type) { return type == code(DocType::PurchaseReceipt) || type == code(DocType::SalesDelivery); }

// The item a row names: the row's own item given the row's name (a
// delivery), or the item of that name, model and unit held for the party.
int resolveItem(Tdm& dm, const DraftRow& row, int type, const QString& partyName)
{
    TJC_WPINFO item(dm);
    if (type == code(DocType::SalesDelivery) && row.line.itemId > 0 && item.LoadById(row.line.itemId)) {
        item.setWP_MC(row.itemName);
        item.Save();
        return item.ID();
    }
    return FindOrCreateItemByName(dm, row.itemName, row.model, row.unit, partyName);
}

} // namespace

int FindOrCreateItemByName(Tdm& dm, const QString& name, const QString& model, const QString& unit, const QString& partyName)
{
    TJC_WPINFO item(dm);
    item.setWP_MC(name);
    item.setWP_XH(model);
    item.setWP_JLDW(unit);
    item.setwp_qy(partyName);
    item.setwp_sx(QStringLiteral("外购件"));
    item.FindOrCreateByName();
    return item.ID();
}

int SaveDraft(Tdm& dm, const DocumentDraft& draft, bool post, bool itemCodes)
{
    TransactionGuard guard(dm);
    QVector<DocumentLine> lines = draft.linesToSave();
    const int type = draft.documentType();
    if (!itemCodes && namesItemsByText(type)) {
        TJC_DWINFO party(dm);
        const QString partyName = party.LoadById(draft.header.partyId) ? party.dw_mc() : QString();
        // linesToSave keeps the rows' order, skipping those the type does not save.
        int next = 0;
        for (const DraftRow& row : draft.rows())
            if (draft.savesRow(row))
                lines[next++].itemId = resolveItem(dm, row, type, partyName);
    }
    ApplyOtherDocumentRules(dm, type, lines);
    const int id = post ? SaveAndPostDocument(dm, draft.header, lines) : SaveDocument(dm, draft.header, lines);
    guard.commit();
    return id;
}

void UnpostStoredDocument(Tdm& dm, int id) { UnpostDocumentCommand(dm, id); }

} // namespace cs
