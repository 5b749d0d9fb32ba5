/*
 * Binds sys_xtcs, keyed by ID assigned as max plus one, to its columns.
 */
#include "core/entities/TSYS_XTCS.h"

const cs::TableDef& TSYS_XTCS::Def()
{
    static const cs::TableDef def{QStringLiteral("sys_xtcs"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TSYS_XTCS::TSYS_XTCS(Tdm& dm) : Tbase(Def(), dm) {}
