/*
 * Chooses a command's company connection: sysfile.ini when args has no --db, otherwise the URL
 * after the first --db.
 */
#include "cli/CliDatabase.h"

#include "cli/CliCommand.h"

namespace cli {

bool TakeDatabaseOption(QStringList& args, cs::ConnectionConfig* config)
{
    const int at = args.indexOf(QStringLiteral("--db"));
    if (at < 0) {
        *config = cs::ConnectionFromIni(cs::SysfileIniPath());
        return true;
    }
    if (at + 1 >= args.size()) {
        Err(QStringLiteral("--db 之后缺少数据库地址"));
        return false;
    }
    QString error;
    const QString url = args.at(at + 1);
    // Both tokens are removed before the URL is checked, so args changes even when the URL is
    // refused.
    args.remove(at, 2);
    if (!cs::ConnectionFromUrl(url, config, &error)) {
        Err(error);
        return false;
    }
    return true;
}

} // namespace cli
