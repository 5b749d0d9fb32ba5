#pragma once
// How document screens are opened: a new document in a tab of the
// navigation window, an existing one from the dispatcher modally (its
// result true when it closed with OK) or in a tab.
#include "ui/document/DocumentScreen.h"

#include <functional>
#include <memory>

namespace cs {

using DocumentScreenFactory = std::function<DocumentScreen*(QWidget* parent)>;

// The runner of a menu command: a new document, hosted as a tab by the caller.
QWidget* NewDocumentScreen(const DocumentScreenFactory& make);
// Opens document `id` modally; true when the screen closed with OK.
bool OpenDocumentModal(const DocumentScreenFactory& make, int id, bool viewMode);
// Opens document `id` in a tab captioned with the party's name and `suffix`.
void OpenDocumentInTab(const DocumentScreenFactory& make, int id, bool viewMode, const QString& suffix);

} // namespace cs
