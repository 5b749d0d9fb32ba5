#pragma once
// The commands of a document screen over its draft, each one transaction:
// save, save and post, unpost. With item codes off (option 22) the rows of a
// purchase receipt or a sales delivery name their items by text: each row's
// item is found, or created under the party, by name, model and unit first,
// inside the same transaction as the document.
#include "core/inventory/DocumentDraft.h"

class Tdm;

namespace cs {

// Saves the draft (posting it when `post`); returns the document's ID.
// Any refusal rolls everything back and raises its "错误:" text; the draft
// is left as it was.
int SaveDraft(Tdm& dm, const DocumentDraft& draft, bool post, bool itemCodes);

// The item of this name, model and unit held for the party (region wp_qy =
// the party's name), created under the party's category when there is none.
int FindOrCreateItemByName(Tdm& dm, const QString& name, const QString& model, const QString& unit, const QString& partyName);

// "取消审核" of a stored document.
void UnpostStoredDocument(Tdm& dm, int id);

} // namespace cs
