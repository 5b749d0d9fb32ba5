#pragma once
// The one transaction guard. A command creates it, does its writes and calls
// commit(); leaving the scope any other way (an exception) rolls back.
//
// Writer rule: one writer at a time per company database. SQLite takes the
// write lock at the start (BEGIN IMMEDIATE); PostgreSQL takes a company-wide
// advisory lock held to the end of the transaction. Readers are never blocked.
// "Largest key + 1", document numbers and stock checks are therefore safe
// between clients.
//
// Guards nest: an inner guard joins the outer transaction, and only the
// outermost one commits or rolls back.
//
// Every rollback is logged at info level under "cangshu.core" with its cause
// and the transaction's age (QT_LOGGING_RULES="cangshu.core.info=true").
#include <QElapsedTimer>

class Tdm;

namespace cs {

class TransactionGuard {
public:
    explicit TransactionGuard(Tdm& dm);
    TransactionGuard(); // on Tdm::current()
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit();
    void rollback();

    // Key of the company-wide advisory lock on PostgreSQL.
    static constexpr long long kWriterLockKey = 0x43534855; // "CSHU"

private:
    // Closes this guard's scope without commit; the outermost rolls back.
    void leave(const char* cause);
    // Sends ROLLBACK and logs why.
    void rollBackNow(const char* cause);

    Tdm& dm_;
    QElapsedTimer age_;
    bool outermost_ = false;
    bool open_ = false;
};

} // namespace cs
