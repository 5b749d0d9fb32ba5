#include "core/entities/DocumentIdentity.h"

#include "core/db/Sql.h"
#include "core/entities/Tbase.h"

namespace cs {

void RefuseKindChange(const Tbase& document, int kindColumn)
{
    if (document.loaded() && document.value(kindColumn).toString().trimmed() != document.loadedValue(kindColumn).toString().trimmed())
        Tbase::RaiseError(QStringLiteral("单据类型不能更改"));
}

void RefuseTakenNumber(Tbase& document, int numberColumn)
{
    const TableDef& def = document.def();
    const QString number = document.value(numberColumn).toString();
    // A NUL is no text PostgreSQL can compare; the column check after this
    // one refuses it by name.
    if (number.contains(QChar(0)))
        return;
    // A new row has no key yet: every row with the number is another's.
    const QVariant own = document.loaded() ? document.loadedValue(def.keyIndex()) : QVariant(0);
    if (Scalar(document.dm(),
               QStringLiteral("select count(*) from %1 where %2 = ? and %3 <> ?").arg(def.table, def.columns[numberColumn].name, def.key),
               {number, own})
            .toInt()
        > 0)
        Tbase::RaiseError(QStringLiteral("单据编号 %1 已经存在，不能保存").arg(number));
}

} // namespace cs
