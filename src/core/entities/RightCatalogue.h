#pragma once
// Every right code the program knows: its module, description and document
// type, and the view/modify pairs whose access levels screens read.
#include <QString>
#include <QVector>

namespace cs {

struct RightCode {
    const char* code;
    const char* module;      // mkmc
    const char* description; // zymc
    int documentType;        // djlx, 0 where the right belongs to no document type
};

// The 103 known codes, in catalogue order: the rows the migrations write
// into sys_qxb. Each migration writes its own rows and never reads this list,
// so a code added here needs a new migration that writes it, for new and
// upgraded companies alike.
const QVector<RightCode>& KnownRights();
bool IsKnownRight(const QString& code);
// The description the right screen shows for `code` ("说明"); the code
// itself for one the catalogue does not know.
QString RightDescription(const QString& code);

// A view/modify pair: level 0 = neither granted, 1 = view only, 2 = modify.
struct RightPair {
    const char* view;
    const char* modify;
};
const QVector<RightPair>& RightPairs();
// The pair whose view or modify code is `code`; nullptr when it belongs to none.
const RightPair* PairOf(const QString& code);

} // namespace cs
