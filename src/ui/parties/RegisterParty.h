#pragma once
// Picking the party of a document.
#include <QString>

class QWidget;

// The pick dialog "单位登记" for customers ("K") or suppliers ("G"): the ID of
// the party chosen with OK, else 0 (also for any other kind).
int RegisterParty(const QString& kind, QWidget* parent = nullptr);
// Enter in a document's party field: the dialog searches `typed`; a single
// match is taken without showing it, otherwise it is shown. The chosen
// party's ID, else 0.
int EnterParty(const QString& kind, const QString& typed, QWidget* parent = nullptr);
