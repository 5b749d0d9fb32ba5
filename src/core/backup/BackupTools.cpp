/*
 * Runs a PostgreSQL client program as a child process with a prepared environment, waits for it,
 * and gathers its exit code, output and error text into a ToolRun; ToolFailure turns a failed run
 * into a message.
 */
#include "core/backup/BackupTools.h"

#include "core/base/Errors.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace cs {

ToolRun RunPgTool(const QString& program, const QStringList& args, const ConnectionConfig* connection)
{
    // An empty path means the program is not on PATH, which is reported before any process starts.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        RaiseError(QStringLiteral("找不到 PostgreSQL 客户端程序 %1，请安装 PostgreSQL 客户端（postgresql-client）").arg(program));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (connection) {
        env.insert(QStringLiteral("PGHOST"), connection->server);
        env.insert(QStringLiteral("PGPORT"), QString::number(connection->port));
        env.insert(QStringLiteral("PGDATABASE"), connection->database);
        if (!connection->user.isEmpty())
            env.insert(QStringLiteral("PGUSER"), connection->user);
        if (!connection->password.isEmpty())
            env.insert(QStringLiteral("PGPASSWORD"), connection->password);
        // A connection attempt gives up after 10 seconds instead of waiting on an unreachable
        // server.
        env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
        // Notices ("drop cascades to …") are noise here; a restore that
        // cannot get its locks within a while says so instead of hanging.
        env.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c client_min_messages=warning -c lock_timeout=30000"));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(path, args);
    if (!p.waitForStarted())
        RaiseError(QStringLiteral("无法启动 %1：%2").arg(program, p.errorString()));
    // Closing standard input means a program that asks for input, such as a password prompt, reads
    // end of file and fails instead of waiting.
    p.closeWriteChannel();
    // -1 waits without a time limit, as long as a large dump or restore takes.
    p.waitForFinished(-1);
    ToolRun run;
    run.output = p.readAllStandardOutput();
    run.errors = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // A crash maps to -1, so ok() is false even though exitCode() would read 0.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
}

QString ToolFailure(const QString& what, const ToolRun& run)
{
    QString text = what;
    // A run with no error text gives just `what`; otherwise the program's text follows after a
    // full-width colon.
    if (!run.errors.isEmpty())
        text += QStringLiteral("：") + run.errors;
    return text;
}

} // namespace cs
