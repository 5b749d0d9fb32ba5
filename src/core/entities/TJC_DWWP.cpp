/*
 * Party-item entity over JC_DWWP; a save without an item, meaning wpid below 1, is refused.
 */
#include "core/entities/TJC_DWWP.h"

const cs::TableDef& TJC_DWWP::Def()
{
    static const cs::TableDef def{QStringLiteral("JC_DWWP"), QStringLiteral("id"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_DWWP::TJC_DWWP(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_DWWP::beforeSave()
{
    if (wpid() < 1)
        RaiseError(QStringLiteral("物品为空，估不能保存"));
}
