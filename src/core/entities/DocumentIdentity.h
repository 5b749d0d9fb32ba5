#pragma once
// What identifies a stored document, whatever its table: its kind, which a
// save never changes, and its number, which no other document of the table
// has. Both are checked in the entity's save, before the row is written and
// under the writer lock the save holds, so every path (screens, the command
// line, imports) is refused alike and two clients saving one number at once
// cannot both succeed.
#include <QString>

class Tbase;

namespace cs {

// Refuses "单据类型不能更改" when a loaded document's `kindColumn` differs
// from the value it was loaded with.
void RefuseKindChange(const Tbase& document, int kindColumn);

// Refuses "单据编号 <number> 已经存在，不能保存" when another row of the
// document's table has the number in `numberColumn`.
void RefuseTakenNumber(Tbase& document, int numberColumn);

} // namespace cs
