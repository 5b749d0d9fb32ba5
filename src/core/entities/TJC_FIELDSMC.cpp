#include "core/entities/TJC_FIELDSMC.h"

const cs::TableDef& TJC_FIELDSMC::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("JC_FIELDSMC"), QStringLiteral("autoid"), cs::KeyKind::Identity,
                                  {{QStringLiteral("autoid"), ColType::Int},
                                   {QStringLiteral("czy"), ColType::Str},
                                   {QStringLiteral("fname"), ColType::Str},
                                   {QStringLiteral("BEN"), ColType::Str},
                                   {QStringLiteral("BCH"), ColType::Str},
                                   {QStringLiteral("cd"), ColType::Int},
                                   {QStringLiteral("gd"), ColType::Int},
                                   {QStringLiteral("xh"), ColType::Int},
                                   {QStringLiteral("chk"), ColType::Bit},
                                   {QStringLiteral("imechk"), ColType::Bit}}};
    return def;
}

TJC_FIELDSMC::TJC_FIELDSMC(Tdm& dm) : Tbase(Def(), dm) {}
