#pragma once
// Where the company database is: read from sysfile.ini in the data directory,
// or from a URL on the command line. No password is built in.
#include <QString>

namespace cs {

enum class Backend { Sqlite, Postgres };

struct ConnectionConfig {
    Backend backend = Backend::Sqlite;
    QString file;   // SQLite: path of the company file
    QString server; // PostgreSQL: host name or address
    int port = 5432;
    QString database; // PostgreSQL: database name
    QString user;
    QString password; // only when the user wrote one into sysfile.ini
    // How long a writer waits for another client's lock before its command
    // ends with "数据被其他用户占用，请稍后再试" (kLockBusyText).
    int lockWaitMs = 15000;

    // "company.db (SQLite)" or "127.0.0.1:5432/cangshu (PostgreSQL)": names the
    // database in messages.
    QString describe() const;
};

// The data directory, with a trailing '/': $CANGSHU_HOME, else
// ~/.local/share/cangshu. It is created when missing.
QString DataDir();

// Path of sysfile.ini in the data directory.
QString SysfileIniPath();

// Reads the connection from sysfile.ini section [system]: backend (sqlite or
// postgresql), file, server, port, database, user, password. Missing keys give
// the embedded default: SQLite company.db in the data directory.
ConnectionConfig ConnectionFromIni(const QString& iniPath);

// Parses sqlite:PATH, sqlite:///ABS/PATH or postgresql://[user[:pw]@]host[:port]/db.
// Returns false with a Chinese message in *error when the URL is not usable.
bool ConnectionFromUrl(const QString& url, ConnectionConfig* out, QString* error);

} // namespace cs
