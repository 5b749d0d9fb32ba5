/*
 * Binds CK_PDDA count-sheet rows to the entity base, keyed by the identity column autoid.
 */
#include "core/entities/TCK_PDDA.h"

const cs::TableDef& TCK_PDDA::Def()
{
    static const cs::TableDef def{QStringLiteral("CK_PDDA"), QStringLiteral("autoid"), cs::KeyKind::Identity, Columns()};
    return def;
}

TCK_PDDA::TCK_PDDA(Tdm& dm) : Tbase(Def(), dm) {}
