/*
 * Gives help texts for two parameter IDs and writes a batch of parameter changes to TSYS_XTCS, all
 * under one transaction.
 */
#include "frame/Parameters.h"

#include "db/Tdm.h"
#include "db/TransactionGuard.h"
#include "entities/TSYS_XTCS.h"

QString ParameterNote(int id)
{
    switch (id) {
    case 25:
        return QStringLiteral("单据单价的小数位格式，如0.00：录入单据时单价按此位数四舍五入后保存，"
                              "金额由舍入后的单价乘数量得出（0.0 时 3 × 12.55 存为单价 12.6、金额 37.8）");
    case 26:
        return QStringLiteral("单据金额的小数位格式，如0.00：单据金额按此位数四舍五入后保存，"
                              "各屏幕的金额也按此位数显示");
    default:
        return {};
    }
}

void SaveParameters(Tdm& dm, const ParameterChanges& changes)
{
    // One guard spans every write, so all the rows are committed together at the end.
    cs::TransactionGuard guard(dm);
    {
        TSYS_XTCS method(dm);
        method.LoadById(8);
        // The costing method goes into defvalue of the row with ID 8.
        method.setdefvalue(changes.costingMethod);
        method.Save();
    }
    for (const auto& [id, on] : changes.switches) {
        TSYS_XTCS row(dm);
        row.LoadById(id);
        // Switches are stored in value1 as 1 or 0, while text parameters go into defvalue.
        row.setvalue1(on ? 1 : 0);
        row.Save();
    }
    for (const auto& [id, text] : changes.texts) {
        TSYS_XTCS row(dm);
        row.LoadById(id);
        row.setdefvalue(text);
        row.Save();
    }
    guard.commit();
}
