#pragma once
// Party commands: the party card with its item lines, delete, move ("粘贴")
// and the mnemonic rebuild. Each command owns one transaction: any error
// rolls all of its writes back.
#include <QDateTime>
#include <QString>
#include <QVector>

class Tdm;

namespace cs {

// The fields of the party card "单位资料". A new party takes `parentCode`
// (the level the list shows); an existing one keeps its place in the tree.
struct PartyCard {
    int id = 0; // 0 for a new party
    QString parentCode = QStringLiteral("00000");
    QString kind; // "K" customer, "G" supplier
    QString number, name, contact, phone, address, fax, mobile, currency, printFormat, qjfs;
    bool stopped = false, taxIncluded = false, inBothLists = false;
};

// One line of the card's item tab (JC_DWWP).
struct PartyItemLine {
    int itemId = 0;
    double price = 0;     // set price "定价"
    double lastPrice = 0; // last traded price, kept as it was
    QDateTime registered; // invalid for a new line: today's server date
};

// The card of a stored party and its item lines, as the card screen shows them.
PartyCard ReadPartyCard(Tdm& dm, int id);
QVector<PartyItemLine> ReadPartyItemLines(Tdm& dm, int id);

// Saves the card and rewrites the party's item lines; returns the party's ID.
int SavePartyCard(Tdm& dm, const PartyCard& card, const QVector<PartyItemLine>& lines);

// Deletes the party after the checks of the entity.
void DeleteParty(Tdm& dm, int id);

// "粘贴": every party of `ids` that is not a category goes under
// `parentCode`; own codes stay as they are.
void MoveParties(Tdm& dm, const QVector<int>& ids, const QString& parentCode);

// "重新生成助记码": the mnemonic of every party again from its name.
void RegeneratePartyMnemonics(Tdm& dm);

} // namespace cs
