// cangshu-cli check: the company check from a script. Opens the company
// without creating or upgrading anything, prints each problem with the rows
// involved, and exits 1 when there is one.
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "core/check/CompanyCheck.h"
#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <QFileInfo>

namespace cli {
namespace {

const QString kUsageText = QStringLiteral("用法: cangshu-cli check [--db URL]\n"
                                          "检查库存合计、成本价、往来账、账户流水、开票数量、订单执行、孤立记录、单据编号和数据库对象；\n"
                                          "没有问题时退出码为 0，发现问题时逐条列出并以 1 退出。");

} // namespace

int RunCheck(const QStringList& arguments)
{
    QStringList args = arguments;
    // Help is looked for anywhere in the arguments and answered before any database option is
    // read; it exits kOk.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        Out(kUsageText);
        return kOk;
    }
    cs::ConnectionConfig config;
    if (!TakeDatabaseOption(args, &config))
        return kUsage;
    // Anything left after the database option is taken out is an unrecognised argument. The usage
    // text follows the message.
    if (!args.isEmpty()) {
        Err(QStringLiteral("check: 无法识别的参数 ") + args.join(QLatin1Char(' ')));
        Err(kUsageText);
        return kUsage;
    }
    // Read only: a missing file is not created, an old schema not upgraded.
    if (config.backend == cs::Backend::Sqlite && !QFileInfo(config.file).isFile()) {
        Err(QStringLiteral("公司数据库文件不存在: ") + config.file);
        return kFailed;
    }
    try {
        // Tdm is constructed directly, not through cs::OpenCompany as init and restore do, so
        // nothing is created or upgraded.
        Tdm dm(config);
        const int version = cs::SchemaVersion(dm);
        // Any version but the latest stops the check before CheckCompany runs. 0 means the
        // database has no company data; any other mismatch, older or newer, asks for init.
        if (version != cs::LatestSchemaVersion()) {
            Err(version == 0 ? QStringLiteral("数据库 %1 中没有公司数据").arg(config.describe())
                             : QStringLiteral("数据库 %1 的结构版本为 %2，本程序为 %3：请先运行 cangshu-cli init")
                                   .arg(config.describe())
                                   .arg(version)
                                   .arg(cs::LatestSchemaVersion()));
            return kFailed;
        }
        const QList<cs::CheckProblem> problems = cs::CheckCompany(dm);
        // Each problem prints as "[category] text", followed by each of its rows indented four
        // spaces.
        for (const cs::CheckProblem& p : problems) {
            Out(QStringLiteral("[%1] %2").arg(p.category, p.text));
            for (const QString& row : p.rows)
                Out(QStringLiteral("    %1").arg(row));
        }
        // One or more problems give a count line and exit kFailed, the 1 the usage text promises.
        if (!problems.isEmpty()) {
            Out(QStringLiteral("数据检查发现 %1 处问题").arg(problems.size()));
            return kFailed;
        }
        Out(QStringLiteral("数据检查通过：未发现问题"));
        return kOk;
    } catch (const cs::Error& e) {
        Err(e.text());
        return kFailed;
    }
}

} // namespace cli
