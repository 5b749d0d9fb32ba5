/*
 * Adds a value to a JC_QTLX list unless that list already holds it. An empty value is ignored
 * without opening a transaction.
 */
#include "inventory/ValueLists.h"

#include "db/Sql.h"
#include "db/TransactionGuard.h"

namespace cs {

void AddValueIfMissing(Tdm& dm, const QString& list, const QString& value)
{
    if (value.isEmpty())
        return;
    TransactionGuard guard(dm);
    if (Scalar(dm, QStringLiteral("select count(*) from JC_QTLX where ZDLX = ? and SVALUE = ?"), {list, value}).toInt() == 0) {
        // The new ID is one above the largest, or 1 for an empty table, and is read inside the
        // same transaction as the insert.
        const int id = Scalar(dm, QStringLiteral("select coalesce(max(ID), 0) + 1 from JC_QTLX")).toInt();
        Exec(dm, QStringLiteral("insert into JC_QTLX (ID, ZDLX, SVALUE) values (?, ?, ?)"), {id, list, value});
    }
    guard.commit();
}

} // namespace cs
