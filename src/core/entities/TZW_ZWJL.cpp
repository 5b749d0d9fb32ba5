#include "core/entities/TZW_ZWJL.h"

#include "core/entities/LedgerRows.h"

const cs::TableDef& TZW_ZWJL::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("zw_zwjl"), QStringLiteral("AUTOID"), cs::KeyKind::Identity,
                                  {{QStringLiteral("AUTOID"), ColType::Int},
                                   {QStringLiteral("DJRQ"), ColType::Date},
                                   {QStringLiteral("DWID"), ColType::Int},
                                   {QStringLiteral("ZJJE"), ColType::Num},
                                   {QStringLiteral("JSJE"), ColType::Num},
                                   {QStringLiteral("ZY"), ColType::Str},
                                   {QStringLiteral("DJBH"), ColType::Str},
                                   {QStringLiteral("DJLX"), ColType::Int},
                                   {QStringLiteral("DJID"), ColType::Int}}};
    return def;
}

TZW_ZWJL::TZW_ZWJL(Tdm& dm) : Tbase(Def(), dm) {}

TZW_ZWJL::TZW_ZWJL(Tdm& dm, int autoid) : Tbase(Def(), dm)
{
    LoadById(autoid);
}

void TZW_ZWJL::beforeSave()
{
    cs::RequireLedgerDate(DJRQ());
    cs::PrepareLedgerRow(*this, QStringLiteral("ZY"), 100);
}
