#include "core/entities/TJC_WPZC.h"

const cs::TableDef& TJC_WPZC::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("JC_WPZC"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne,
                                  {{QStringLiteral("ID"), ColType::Int},
                                   {QStringLiteral("wpzid"), ColType::Int},
                                   {QStringLiteral("wpsubid"), ColType::Int},
                                   {QStringLiteral("wpbz"), ColType::Str},
                                   {QStringLiteral("wpsl"), ColType::Num}}};
    return def;
}

TJC_WPZC::TJC_WPZC(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_WPZC::beforeSave()
{
    if (wpbz().isNull())
        setwpbz(QStringLiteral(""));
    if (wpsubid() == wpzid())
        RaiseError(QStringLiteral("主表物品名称与子表名称不能相同!!!"));
}
