#include "core/entities/ValueLists.h"

#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_QTLX.h"

namespace cs {

void AddValueIfMissing(Tdm& dm, const QString& list, const QString& value)
{
    if (value.isEmpty())
        return;
    TransactionGuard guard(dm);
    if (Scalar(dm, QStringLiteral("select count(*) from JC_QTLX where ZDLX = ? and SVALUE = ?"), {list, value}).toInt() == 0) {
        // Through the entity, so a list with its own rules (the accounts) keeps them.
        TJC_QTLX row(dm);
        row.setZDLX(list);
        row.setSVALUE(value);
        row.Save();
    }
    guard.commit();
}

} // namespace cs
