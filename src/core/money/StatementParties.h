#pragma once
// The party box of the statement screens: which parties of one kind a typed
// text finds, so that a text naming exactly one party needs no pick dialog.
#include <QString>
#include <QVector>

class Tdm;

namespace cs {

struct PartyMatch {
    int id = 0;
    QString name; // dw_mc
};

// Parties of `kind` ("K" or "G") whose number or name contains `text`
// (regardless of case), groups excluded, in code order. An empty text finds
// nothing.
QVector<PartyMatch> FindStatementParties(Tdm& dm, const QString& kind, const QString& text);

} // namespace cs
