// cangshu-cli demo: a demo company in a new database.
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/demo/DemoCompany.h"
#include "core/base/Errors.h"

#include <QFile>

namespace cli {
namespace {

void PrintSummary(const cs::ConnectionConfig& config, const cs::DemoSummary& s)
{
    Out(QStringLiteral("已在 %1 创建演示公司:").arg(config.describe()));
    Out(QStringLiteral("  仓库 %1 个，计量单位 %2 个，采购员 %3 名，出入类型 %4 个")
            .arg(s.warehouses)
            .arg(s.units)
            .arg(s.buyers)
            .arg(s.inOutTypes));
    Out(QStringLiteral("  物品 %1 个（分类 %2 个）").arg(s.items).arg(s.itemCategories));
    Out(QStringLiteral("  客户 %1 家，供应商 %2 家（分类 %3 个）").arg(s.customers).arg(s.suppliers).arg(s.partyCategories));
    Out(QStringLiteral("  收款单 %1 张，付款单 %2 张，转账 %3 张（账户 %4 个）")
            .arg(s.settlements.receipts)
            .arg(s.settlements.payments)
            .arg(s.settlements.transfers)
            .arg(s.settlements.accounts));
    Out(QStringLiteral("  已打开选项 22「关闭单位联动」：新建单位时不再自动生成区域和物品"));
    Out(QStringLiteral("操作员（名称 / 编号 / 密码）:"));
    for (const cs::DemoOperator& op : s.operators)
        Out(QStringLiteral("  %1 / %2 / %3").arg(op.name, op.code, op.password));
}

// A SQLite file this command created holds nothing worth keeping when the
// demo failed; removing it lets the next attempt start afresh.
void RemoveFile(const QString& file)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(file + QString::fromLatin1(suffix));
}

// The process's data module while the command runs; cleared before the module goes.
struct CurrentModule {
    explicit CurrentModule(Tdm* dm) { Tdm::setCurrent(dm); }
    ~CurrentModule() { Tdm::setCurrent(nullptr); }
};

} // namespace

int RunDemo(const QStringList& arguments)
{
    QStringList args = arguments;
    cs::ConnectionConfig config;
    if (!TakeDatabaseOption(args, &config))
        return kUsage;
    if (!args.isEmpty()) {
        Err(QStringLiteral("demo: 无法识别的参数 ") + args.join(QLatin1Char(' ')));
        return kUsage;
    }
    const bool newFile = config.backend == cs::Backend::Sqlite && !QFile::exists(config.file);
    try {
        auto dm = cs::OpenCompany(config);
        const CurrentModule current(dm.get());
        PrintSummary(config, cs::CreateDemoCompany(*dm));
    } catch (const cs::Error& e) {
        if (newFile)
            RemoveFile(config.file);
        Err(e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
