#include "core/entities/TJC_DWWP.h"

const cs::TableDef& TJC_DWWP::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("JC_DWWP"), QStringLiteral("id"), cs::KeyKind::MaxPlusOne,
                                  {{QStringLiteral("djrq"), ColType::DateTime},
                                   {QStringLiteral("zjdj"), ColType::Num},
                                   {QStringLiteral("wpdj"), ColType::Num},
                                   {QStringLiteral("wpid"), ColType::Int},
                                   {QStringLiteral("dwid"), ColType::Int},
                                   {QStringLiteral("id"), ColType::Int}}};
    return def;
}

TJC_DWWP::TJC_DWWP(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_DWWP::beforeSave()
{
    if (wpid() < 1)
        RaiseError(QStringLiteral("物品为空，估不能保存"));
}
