#include "core/entities/TSYS_JBXXSQ.h"

const cs::TableDef& TSYS_JBXXSQ::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("SYS_JBXXSQ"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne,
                                  {{QStringLiteral("ID"), ColType::Int},
                                   {QStringLiteral("RYID"), ColType::Int},
                                   {QStringLiteral("KZBH"), ColType::Str},
                                   {QStringLiteral("KZMC"), ColType::Str},
                                   {QStringLiteral("LX"), ColType::Str},
                                   {QStringLiteral("kzmm"), ColType::Str},
                                   {QStringLiteral("kzid"), ColType::Int}}};
    return def;
}

TSYS_JBXXSQ::TSYS_JBXXSQ(Tdm& dm) : Tbase(Def(), dm) {}
