#include "core/entities/TCK_PDDA.h"

const cs::TableDef& TCK_PDDA::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("CK_PDDA"), QStringLiteral("autoid"), cs::KeyKind::Identity,
                                  {{QStringLiteral("autoid"), ColType::Int},
                                   {QStringLiteral("ckid"), ColType::Int},
                                   {QStringLiteral("wpid"), ColType::Int},
                                   {QStringLiteral("kcsl"), ColType::Num},
                                   {QStringLiteral("pdsl"), ColType::Num},
                                   {QStringLiteral("cl"), ColType::Num},
                                   {QStringLiteral("djrq"), ColType::Date},
                                   {QStringLiteral("bz"), ColType::Str}}};
    return def;
}

TCK_PDDA::TCK_PDDA(Tdm& dm) : Tbase(Def(), dm) {}
