/*
 * Defines table JC_WPZC, numbered max-plus-one on ID. Before saving, a null wpbz becomes empty
 * text, and a component equal to its composed item is refused.
 */
#include "core/entities/TJC_WPZC.h"

const cs::TableDef& TJC_WPZC::Def()
{
    static const cs::TableDef def{QStringLiteral("JC_WPZC"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_WPZC::TJC_WPZC(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_WPZC::beforeSave()
{
    if (wpbz().isNull())
        setwpbz(QStringLiteral(""));
    if (wpsubid() == wpzid())
        RaiseError(QStringLiteral("主表物品名称与子表名称不能相同!!!"));
}
