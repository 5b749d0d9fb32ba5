// cangshu-cli stocktake generate|import|adjust: a warehouse counts with a
// spreadsheet and posts the differences from a script, through the same
// core commands as the screen "盘点档案".
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/inventory/StockTake.h"
#include "core/system/CodeLookups.h"

#include <QRegularExpression>

namespace cli {
namespace {

const QString kUsageText
    = QStringLiteral("用法: cangshu-cli stocktake generate 盘点日期 [--db URL]\n"
                     "      cangshu-cli stocktake import 盘点日期 仓库编号 表格文件(.xlsx/.xls/.csv：物品编号,盘点数量[,批号]) [--db URL]\n"
                     "      cangshu-cli stocktake adjust 盘点日期 仓库编号 [--db URL]");

// A strict yyyy-MM-dd date; invalid otherwise.
QDate dateOf(const QString& text)
{
    // The pattern fixes the shape only; fromString still rejects impossible days, so 2024-02-30
    // matches the pattern but yields an invalid date.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return iso.match(text).hasMatch() ? QDate::fromString(text, Qt::ISODate) : QDate();
}

int warehouseOf(Tdm& dm, const QString& number)
{
    // A result of 0 is taken as an unknown number. RaiseError turns it into the cs::Error that
    // RunStockTake catches, prints and answers with kFailed.
    const int id = cs::WarehouseByNumber(dm, number);
    if (id == 0)
        cs::RaiseError(QStringLiteral("仓库 %1 不存在").arg(number));
    return id;
}

} // namespace

// TakeDatabaseOption gets a modifiable copy of the arguments together with the config it fills;
// the positional counts below are checked on what it leaves.
int RunStockTake(const QStringList& arguments)
{
    QStringList args = arguments;
    cs::ConnectionConfig config;
    if (!TakeDatabaseOption(args, &config))
        return kUsage;
    const QString action = args.value(0);
    // Each count includes the action itself: generate DATE is 2, adjust DATE WAREHOUSE is 3,
    // import DATE WAREHOUSE FILE is 4. An unknown action gives -1 and the usage text.
    const int expected = action == QLatin1String("generate") ? 2
        : action == QLatin1String("adjust")                  ? 3
        : action == QLatin1String("import")                  ? 4
                                                             : -1;
    if (expected < 0 || args.size() != expected) {
        Err(kUsageText);
        return kUsage;
    }
    // Reading args[1] is in range because every accepted action needs at least two arguments.
    const QDate date = dateOf(args[1]);
    if (!date.isValid()) {
        Err(QStringLiteral("盘点日期须为 yyyy-MM-dd 格式的有效日期: ") + args[1]);
        return kUsage;
    }
    try {
        auto dm = cs::OpenCompany(config);
        if (action == QLatin1String("generate")) {
            const cs::StockTakeGenerated made = cs::GenerateStockTake(*dm, date);
            // A stock take already present for that date is reported on the error stream and makes
            // the command fail without writing anything to Out.
            if (made.existed) {
                Err(cs::kStockTakeExists);
                return kFailed;
            }
            Out(QStringLiteral("生成盘点档 %1：%2 行").arg(date.toString(Qt::ISODate)).arg(made.rows));
            return kOk;
        }
        // Only import and adjust reach this point. An unknown warehouse number throws here, before
        // either of them runs.
        const int warehouse = warehouseOf(*dm, args[2]);
        if (action == QLatin1String("import")) {
            const cs::CountImportResult result = cs::ImportStockTakeCounts(*dm, date, warehouse, args[3]);
            // Any failure in the result fails the whole command, with the summary sent to the
            // error stream instead of standard output.
            if (!result.failures.isEmpty()) {
                Err(result.summary());
                return kFailed;
            }
            Out(result.summary());
            return kOk;
        }
        // The adjust path, whose summary is printed before falling through to kOk below.
        Out(cs::AdjustStockTake(*dm, date, warehouse).summary());
    } catch (const cs::Error& e) {
        Err(e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
