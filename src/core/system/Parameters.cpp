/*
 * Gives notes for two option ids on the parameter screen and writes the screen's changes to
 * SYS_XTCS in one transaction. The costing method and the texts go into defvalue; the switches go
 * into value1 as 1 or 0.
 */
#include "core/system/Parameters.h"

#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TSYS_XTCS.h"
#include "core/system/tdblink.h"

QString ParameterNote(int id)
{
    // Only the price and amount masks carry a note; any other id returns an empty string.
    switch (static_cast<cs::Option>(id)) {
    case cs::Option::PriceMask: return QStringLiteral("单价小数位，如0.00：单据单价按此四舍五入后保存，金额由舍入后的单价算出");
    case cs::Option::AmountMask: return QStringLiteral("金额小数位，如0.00：单据金额按此四舍五入后保存，各屏幕金额按此显示");
    default: return {};
    }
}

void SaveParameters(Tdm& dm, const ParameterChanges& changes)
{
    cs::TransactionGuard guard(dm);
    {
        TSYS_XTCS method(dm);
        method.LoadById(cs::code(cs::Option::CostingMethod));
        method.setdefvalue(changes.costingMethod);
        method.Save();
    }
    // Each id is loaded and saved separately, so a switch id missing from SYS_XTCS is handled
    // however TSYS_XTCS handles an unloaded row.
    for (const auto& [id, on] : changes.switches) {
        TSYS_XTCS row(dm);
        row.LoadById(id);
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
