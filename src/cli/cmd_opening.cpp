// cangshu-cli opening WAREHOUSE ITEM QUANTITY PRICE: the opening stock of an
// item in a warehouse ("初始库存数量"), entered or entered again.
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/inventory/OpeningStock.h"
#include "core/system/CodeLookups.h"

#include <QRegularExpression>

namespace cli {
namespace {

// Turns a lookup result into an ID. 0 means the number was not found and raises a cs::Error naming
// the kind and the number; any other value passes through unchanged.
int existing(int id, const QString& number, const QString& what)
{
    if (id == 0)
        cs::RaiseError(QStringLiteral("%1 %2 不存在").arg(what, number));
    return id;
}

} // namespace

int RunOpening(const QStringList& arguments)
{
    QStringList args = arguments;
    cs::ConnectionConfig config;
    if (!TakeDatabaseOption(args, &config))
        return kUsage;
    if (args.size() != 4) {
        Err(QStringLiteral("用法: cangshu-cli opening 仓库编号 物品编号 库存数量 单价 [--db URL]"));
        return kUsage;
    }
    // Quantity and price must be plain non-negative decimals with at most four places: "12.5" and
    // "3" pass, while "12.34567", "-1", "1e2" and " 3" are refused with kUsage before the company
    // is opened.
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d{1,4})?$"));
    const QStringList fields{QStringLiteral("库存数量"), QStringLiteral("单价")};
    for (int i = 0; i < 2; ++i)
        if (!number.match(args[2 + i]).hasMatch()) {
            Err(QStringLiteral("%1须为不小于 0、至多 4 位小数的数字: %2").arg(fields[i], args[2 + i]));
            return kUsage;
        }
    try {
        auto dm = cs::OpenCompany(config);
        cs::OpeningStockEntry e;
        // The warehouse is resolved before the item, so when both numbers are unknown only the
        // warehouse is named in the error.
        e.warehouseId = existing(cs::WarehouseByNumber(*dm, args[0]), args[0], QStringLiteral("仓库"));
        e.itemId = existing(cs::ItemByNumber(*dm, args[1]).id, args[1], QStringLiteral("物品"));
        e.quantity = args[2].toDouble();
        e.price = args[3].toDouble();
        // EnterOpeningStock answers with the key of the stock line. That key is printed together
        // with the document number read back from the line.
        const int line = cs::EnterOpeningStock(*dm, e);
        Out(QStringLiteral("%1 %2").arg(line).arg(cs::StockLineByKey(*dm, line).documentNumber));
    } catch (const cs::Error& e) {
        Err(e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
