#include "core/entities/TSYS_XTCS.h"

const cs::TableDef& TSYS_XTCS::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("sys_xtcs"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne,
                                  {{QStringLiteral("ID"), ColType::Int},
                                   {QStringLiteral("NAME1"), ColType::Str},
                                   {QStringLiteral("SM1"), ColType::Str},
                                   {QStringLiteral("value1"), ColType::Bit},
                                   {QStringLiteral("defvalue"), ColType::Str},
                                   {QStringLiteral("zt"), ColType::Int, false}}};
    return def;
}

TSYS_XTCS::TSYS_XTCS(Tdm& dm) : Tbase(Def(), dm) {}
