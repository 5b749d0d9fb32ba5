#include "core/db/ConnectionConfig.h"

#include "core/base/Ini.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace cs {

QString ConnectionConfig::describe() const
{
    if (backend == Backend::Sqlite)
        return file + QStringLiteral(" (SQLite)");
    return QStringLiteral("%1:%2/%3 (PostgreSQL)").arg(server).arg(port).arg(database);
}

QString DataDir()
{
    // An empty variable counts as unset, so the home-directory default is used.
    QString dir = qEnvironmentVariable("CANGSHU_HOME");
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share/cangshu");
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    QDir().mkpath(dir);
    // The trailing '/' lets callers append a file name directly, as SysfileIniPath does.
    return dir + QLatin1Char('/');
}

QString SysfileIniPath() { return DataDir() + QStringLiteral("sysfile.ini"); }

ConnectionConfig ConnectionFromIni(const QString& iniPath)
{
    auto key = [&](const char* k) { return ReadIniValue(iniPath, QStringLiteral("system"), QString::fromLatin1(k)); };
    ConnectionConfig c;
    // Any other value, including an empty or unknown one, selects SQLite.
    const QString backend = key("backend").toLower();
    if (backend == QLatin1String("postgresql") || backend == QLatin1String("postgres")) {
        c.backend = Backend::Postgres;
        c.server = key("server");
        if (c.server.isEmpty())
            c.server = QStringLiteral("localhost");
        bool ok = false;
        // A non-numeric or non-positive port leaves the default 5432 in place.
        const int port = key("port").toInt(&ok);
        if (ok && port > 0)
            c.port = port;
        c.database = key("database");
        if (c.database.isEmpty())
            c.database = QStringLiteral("cangshu");
    } else {
        c.file = key("file");
        if (c.file.isEmpty())
            c.file = QStringLiteral("company.db");
        // A relative file is resolved against the ini file's directory, e.g. company.db next to
        // /x/sysfile.ini becomes /x/company.db.
        if (QFileInfo(c.file).isRelative())
            c.file = QFileInfo(iniPath).absolutePath() + QLatin1Char('/') + c.file;
    }
    // User and password are read for both backends.
    c.user = key("user");
    c.password = key("password");
    return c;
}

// The URL as messages may echo it: a password in it is shown as "***".
static QString withoutPassword(const QString& url)
{
    static const QRegularExpression password(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://[^/@:]*):.*@"));
    QString shown = url;
    return shown.replace(password, QStringLiteral("\\1:***@"));
}

bool ConnectionFromUrl(const QString& url, ConnectionConfig* out, QString* error)
{
    ConnectionConfig c;
    if (url.startsWith(QLatin1String("sqlite:"))) {
        QString path = url.mid(7);
        if (path.startsWith(QLatin1String("//")))
            path = path.mid(2);
        if (path.isEmpty()) {
            *error = QStringLiteral("数据库地址缺少文件名: ") + url;
            return false;
        }
        c.backend = Backend::Sqlite;
        // A relative path is made absolute against the current working directory.
        c.file = QFileInfo(path).absoluteFilePath();
        *out = c;
        return true;
    }
    const QUrl u(url, QUrl::StrictMode);
    if (u.isValid() && (u.scheme() == QLatin1String("postgresql") || u.scheme() == QLatin1String("postgres"))) {
        c.backend = Backend::Postgres;
        c.server = u.host().isEmpty() ? QStringLiteral("localhost") : u.host();
        c.port = u.port(5432);
        // The URL path "/cangshu" becomes "cangshu"; a path such as "/a/b" keeps its slash and is
        // rejected below.
        c.database = u.path().mid(1);
        c.user = u.userName();
        c.password = u.password();
        if (c.database.isEmpty() || c.database.contains(QLatin1Char('/'))) {
            *error = QStringLiteral("数据库地址缺少数据库名: ") + withoutPassword(url);
            return false;
        }
        *out = c;
        return true;
    }
    *error = QStringLiteral("无法识别的数据库地址: %1（应为 sqlite:文件路径 或 postgresql://用户@服务器:端口/数据库）")
                 .arg(withoutPassword(url));
    return false;
}

} // namespace cs
