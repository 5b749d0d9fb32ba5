/*
 * Binds SYS_JBXXSQ, keyed by ID assigned as max plus one, to its columns.
 */
#include "core/entities/TSYS_JBXXSQ.h"

const cs::TableDef& TSYS_JBXXSQ::Def()
{
    static const cs::TableDef def{QStringLiteral("SYS_JBXXSQ"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TSYS_JBXXSQ::TSYS_JBXXSQ(Tdm& dm) : Tbase(Def(), dm) {}
