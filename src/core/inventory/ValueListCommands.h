#pragma once
// Commands of the value list screen "基本资料": save one value of a list and
// delete one, each in one transaction. Values of the list "收付账户" carry
// their money account along (see TJC_QTLX).
#include <QString>

class Tdm;

namespace cs {

struct ValueListEntry {
    int id = 0;    // 0 for a new value
    QString list;  // ZDLX: "计量单位", "区域", "采购员", "物料类别", "规格", "收付账户"
    QString value; // SVALUE
};

// Returns the value's ID.
int SaveValueListEntry(Tdm& dm, const ValueListEntry& entry);
// Deleting an account value deletes its account too, unless the account is in use.
void DeleteValueListEntry(Tdm& dm, int id);

} // namespace cs
