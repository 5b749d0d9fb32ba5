#include "core/db/TransactionGuard.h"

#include "core/db/DataSet.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"

namespace cs {

TransactionGuard::TransactionGuard() : TransactionGuard(Tdm::current()) {}

TransactionGuard::TransactionGuard(Tdm& dm) : dm_(dm)
{
    if (dm_.transactionDepth > 0) {
        ++dm_.transactionDepth;
        open_ = true;
        return;
    }
    if (dm_.backend() == Backend::Sqlite) {
        // A list still being read keeps an old snapshot; a writer must not start on it.
        ReleasePendingStatements(dm_.adoc.connectionName());
        Exec(dm_, QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        Exec(dm_, QStringLiteral("BEGIN"));
        try {
            Exec(dm_, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kWriterLockKey});
        } catch (...) {
            QSqlQuery q(dm_.adoc);
            q.exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }
    outermost_ = true;
    open_ = true;
    dm_.transactionDepth = 1;
    dm_.stockMoved.clear();
}

TransactionGuard::~TransactionGuard()
{
    if (open_)
        rollback();
}

void TransactionGuard::commit()
{
    if (!open_)
        return;
    open_ = false;
    if (!outermost_) {
        --dm_.transactionDepth;
        return;
    }
    dm_.transactionDepth = 0;
    try {
        Exec(dm_, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery q(dm_.adoc);
        q.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void TransactionGuard::rollback()
{
    if (!open_)
        return;
    open_ = false;
    if (!outermost_) {
        // The inner scope failed: the outer one sees the exception and rolls back.
        --dm_.transactionDepth;
        return;
    }
    dm_.transactionDepth = 0;
    QSqlQuery q(dm_.adoc);
    q.exec(QStringLiteral("ROLLBACK"));
}

} // namespace cs
