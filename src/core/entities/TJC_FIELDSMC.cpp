/*
 * Binds JC_FIELDSMC with autoid as its Identity key; the entity adds no checks of its own.
 */
#include "core/entities/TJC_FIELDSMC.h"

const cs::TableDef& TJC_FIELDSMC::Def()
{
    static const cs::TableDef def{QStringLiteral("JC_FIELDSMC"), QStringLiteral("autoid"), cs::KeyKind::Identity, Columns()};
    return def;
}

TJC_FIELDSMC::TJC_FIELDSMC(Tdm& dm) : Tbase(Def(), dm) {}
