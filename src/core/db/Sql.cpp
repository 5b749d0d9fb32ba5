#include "core/db/Sql.h"

#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/base/Logging.h"

#include <QSqlError>

namespace cs {

namespace {

// A lock held by another client past the wait the connection allows, or a
// deadlock the server broke: SQLite's busy and locked, PostgreSQL's
// lock_not_available and deadlock_detected.
bool isLockWait(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    bool number = false;
    const int sqlite = code.toInt(&number) & 0xff; // extended codes keep the primary in the low byte
    return code == QLatin1String("55P03") || code == QLatin1String("40P01") || (number && (sqlite == 5 || sqlite == 6));
}

} // namespace

QString StatementErrorText(const QSqlQuery& q, const QString& sql)
{
    const QSqlError e = q.lastError();
    if (isLockWait(e)) {
        qCWarning(lcCore).noquote() << "lock wait ended:" << e.databaseText().trimmed() << "|" << sql;
        return kLockBusyText;
    }
    QString msg = e.databaseText().trimmed();
    if (msg.isEmpty())
        msg = e.driverText().trimmed();
    // The statement only: bound values may hold what the log must not.
    qCWarning(lcCore).noquote() << "statement failed:" << msg << "|" << sql;
    return QStringLiteral("错误:") + msg + QLatin1Char(' ') + sql;
}

void Exec(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        // A query that runs the same statement again keeps its prepared form:
        // on a server that saves a round trip per execution.
        ok = (q.lastQuery() == sql && q.boundValues().size() == params.size()) || q.prepare(sql);
        if (ok) {
            for (int i = 0; i < params.size(); ++i)
                q.bindValue(i, params[i]);
            ok = q.exec();
        }
    }
    if (!ok)
        throw Error(StatementErrorText(q, sql));
}

namespace {

QSqlQuery& statementQuery(Tdm& dm, const QString& sql)
{
    auto it = dm.statements.find(sql);
    if (it == dm.statements.end()) {
        if (dm.statements.size() >= 256)
            dm.statements.clear();
        it = dm.statements.insert(sql, QSqlQuery(dm.adoc));
        it->setForwardOnly(true);
    }
    return *it;
}

// The cached query of a statement with parameters; nullptr for one without
// (those run as plain text, there is nothing to prepare).
QSqlQuery* cachedQuery(Tdm& dm, const QString& sql, const QVariantList& params)
{
    return params.isEmpty() ? nullptr : &statementQuery(dm, sql);
}

} // namespace

void Exec(Tdm& dm, const QString& sql, const QVariantList& params)
{
    if (QSqlQuery* q = cachedQuery(dm, sql, params)) {
        Exec(*q, sql, params);
        q->finish();
        return;
    }
    QSqlQuery q(dm.adoc);
    Exec(q, sql, params);
}

QSqlQuery& ExecCached(Tdm& dm, const QString& sql, const QVariantList& params)
{
    QSqlQuery& q = statementQuery(dm, sql);
    Exec(q, sql, params);
    return q;
}

QVariant Scalar(Tdm& dm, const QString& sql, const QVariantList& params)
{
    if (QSqlQuery* q = cachedQuery(dm, sql, params)) {
        Exec(*q, sql, params);
        const QVariant v = q->next() ? q->value(0) : QVariant();
        q->finish();
        return v;
    }
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace cs
