/*
 * Opens a writer transaction for a scope. Nested guards on the same module only count up and down
 * in transactionDepth, and only the outermost guard sends BEGIN, COMMIT or ROLLBACK. SQLite takes
 * its write lock at BEGIN IMMEDIATE; PostgreSQL takes an advisory lock held until the transaction
 * ends, so writers on one database take turns. A guard left without commit rolls back.
 */
#include "core/db/TransactionGuard.h"

#include "core/db/DataSet.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/base/Logging.h"

#include <exception>

namespace cs {

TransactionGuard::TransactionGuard() : TransactionGuard(Tdm::current()) {}

TransactionGuard::TransactionGuard(Tdm& dm) : dm_(dm)
{
    // Depth 1 becomes 2 and no statement runs; commit or leave of this guard steps it back down.
    if (dm_.transactionDepth > 0) {
        ++dm_.transactionDepth;
        open_ = true;
        return;
    }
    age_.start();
    if (dm_.backend() == Backend::Sqlite) {
        // A list still being read keeps an old snapshot; a writer must not start on it.
        ReleasePendingStatements(dm_.adoc.connectionName());
        Exec(dm_, QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        Exec(dm_, QStringLiteral("BEGIN"));
        try {
            // The wait is bounded by the lock_timeout the connection set. The lock is released by
            // the server at COMMIT or ROLLBACK.
            Exec(dm_, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kWriterLockKey});
        } catch (...) {
            // BEGIN has already run, so the open transaction must be ended before the error
            // propagates.
            rollBackNow("the writer lock was not granted");
            throw;
        }
    }
    // Set only after BEGIN and the lock succeed; a constructor that throws leaves transactionDepth
    // as it was.
    outermost_ = true;
    open_ = true;
    dm_.transactionDepth = 1;
    dm_.stockMoved.clear();
}

TransactionGuard::~TransactionGuard()
{
    // The cause only labels the log line; both paths roll back.
    leave(std::uncaught_exceptions() > 0 ? "on an error" : "left without commit");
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
    // Cleared before COMMIT, so a failed commit still leaves the module at depth zero.
    dm_.transactionDepth = 0;
    try {
        Exec(dm_, QStringLiteral("COMMIT"));
    } catch (...) {
        rollBackNow("the commit failed");
        throw;
    }
}

void TransactionGuard::rollback() { leave("asked for"); }

void TransactionGuard::leave(const char* cause)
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
    rollBackNow(cause);
}

void TransactionGuard::rollBackNow(const char* cause)
{
    // A plain exec whose result is ignored, so rolling back never throws, not even from the
    // destructor during an exception.
    QSqlQuery q(dm_.adoc);
    q.exec(QStringLiteral("ROLLBACK"));
    qCInfo(lcCore).noquote() << QStringLiteral("transaction rolled back (%1) after %2 ms on %3")
                                    .arg(QLatin1String(cause), QString::number(age_.elapsed()), dm_.adoc.connectionName());
}

} // namespace cs
