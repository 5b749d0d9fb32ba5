#include "core/entities/TJC_GKJGB.h"

const cs::TableDef& TJC_GKJGB::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("JC_GKJGB"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne,
                                  {{QStringLiteral("WPID"), ColType::Int},
                                   {QStringLiteral("WPSL"), ColType::Num},
                                   {QStringLiteral("WPDJ"), ColType::Num},
                                   {QStringLiteral("WPBHSDJ"), ColType::Num},
                                   {QStringLiteral("DJID"), ColType::Int},
                                   {QStringLiteral("DJBH"), ColType::Str},
                                   {QStringLiteral("DWID"), ColType::Int},
                                   {QStringLiteral("DJLX"), ColType::Int},
                                   {QStringLiteral("ID"), ColType::Int},
                                   {QStringLiteral("djrq"), ColType::DateTime}}};
    return def;
}

TJC_GKJGB::TJC_GKJGB(Tdm& dm) : Tbase(Def(), dm) {}
