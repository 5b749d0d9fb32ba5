#pragma once
// The commands every stock document screen offers, each one transaction:
// save ("保存", SaveDocument), save and post ("保存过账"), unpost ("取消审核")
// and delete (DeleteDocument). Any refusal rolls the whole command back and
// raises its "错误:" text.
#include "core/inventory/DocumentStore.h"

namespace cs {

// Saves the document, loads it again by its ID and posts it; returns the ID.
int SaveAndPostDocument(Tdm& dm, const DocumentHeader& header, const QVector<DocumentLine>& lines);
// Posts a stored document.
void PostDocumentCommand(Tdm& dm, int id);
// Unposts a stored document.
void UnpostDocumentCommand(Tdm& dm, int id);

} // namespace cs
