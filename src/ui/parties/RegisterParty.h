#pragma once
// Picking the party of a document.
#include <QString>

class QWidget;

// The pick dialog "单位登记" for customers ("K") or suppliers ("G"): the ID of
// the party chosen with OK, else 0 (also for any other kind).
int RegisterParty(const QString& kind, QWidget* parent = nullptr);
