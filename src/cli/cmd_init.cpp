// cangshu-cli init: create or upgrade a company database.
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

namespace cli {

int RunInit(const QStringList& arguments)
{
    QStringList args = arguments;
    cs::ConnectionConfig config;
    if (!TakeDatabaseOption(args, &config))
        return kUsage;
    // Only the database option is accepted, and any other argument is refused before the database
    // is touched.
    if (!args.isEmpty()) {
        Err(QStringLiteral("init: 无法识别的参数 ") + args.join(QLatin1Char(' ')));
        return kUsage;
    }
    try {
        auto dm = cs::OpenCompany(config);
        // The version is read after OpenCompany has run, so it is the structure the database has
        // now, not the one it had before.
        Out(QStringLiteral("数据库 %1 的结构版本: %2").arg(config.describe()).arg(cs::SchemaVersion(*dm)));
    } catch (const cs::Error& e) {
        Err(e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
