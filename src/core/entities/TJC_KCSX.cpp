/*
 * Stock-limit entity over jc_kcsx. FindRow finds an item's row in a warehouse, taking the lowest
 * autoid first. A save whose lower limit is above its upper limit is refused.
 */
#include "core/entities/TJC_KCSX.h"

#include "core/db/Sql.h"

const cs::TableDef& TJC_KCSX::Def()
{
    static const cs::TableDef def{QStringLiteral("jc_kcsx"), QStringLiteral("AUTOID"), cs::KeyKind::Identity, Columns()};
    return def;
}

TJC_KCSX::TJC_KCSX(Tdm& dm) : Tbase(Def(), dm) {}

int TJC_KCSX::FindRow(Tdm& dm, int itemId, int warehouseId)
{
    return cs::Scalar(dm, QStringLiteral("select autoid from jc_kcsx where wpid = ? and ckid = ? order by autoid limit 1"),
                      {itemId, warehouseId})
        .toInt();
}

void TJC_KCSX::beforeSave()
{
    // Equal limits pass.
    if (XX1() > XX2())
        RaiseError(QStringLiteral("下限不能大于上限!!!"));
}
