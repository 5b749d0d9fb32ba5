#pragma once
// Running statements on a connection. Values always travel as bound
// parameters ('?' placeholders); a failure raises
// "错误:" + driver message + " " + statement.
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Tdm;

namespace cs {

// Prepares and runs `sql` on `q` with the values bound in order. Throws on failure.
void Exec(QSqlQuery& q, const QString& sql, const QVariantList& params = {});
// Runs a statement on a fresh query of the data module's connection.
void Exec(Tdm& dm, const QString& sql, const QVariantList& params = {});
// Runs a statement on the connection's own prepared form of it (prepared once
// per connection, so a server sees one round trip per run) and returns that
// query for reading its rows. Read what is needed and finish() it before the
// next statement runs: the query is shared by every caller of the statement.
QSqlQuery& ExecCached(Tdm& dm, const QString& sql, const QVariantList& params = {});
// First column of the first row, or an invalid QVariant when there is no row.
QVariant Scalar(Tdm& dm, const QString& sql, const QVariantList& params = {});

// What a command says when another client held a lock past the connection's
// wait (ConnectionConfig::lockWaitMs) or a deadlock was broken: it wrote nothing.
inline const QString kLockBusyText = QStringLiteral("数据被其他用户占用，请稍后再试");

// The error text of a failed statement: kLockBusyText for a lock wait that
// ended, else "错误:" with the server's message and the statement.
QString StatementErrorText(const QSqlQuery& q, const QString& sql);

} // namespace cs
