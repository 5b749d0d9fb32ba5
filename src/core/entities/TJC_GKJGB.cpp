/*
 * Binds JC_GKJGB with ID as a largest-plus-one key; the entity adds no checks.
 */
#include "core/entities/TJC_GKJGB.h"

const cs::TableDef& TJC_GKJGB::Def()
{
    static const cs::TableDef def{QStringLiteral("JC_GKJGB"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_GKJGB::TJC_GKJGB(Tdm& dm) : Tbase(Def(), dm) {}
