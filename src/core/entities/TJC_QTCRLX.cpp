#include "core/entities/TJC_QTCRLX.h"

const cs::TableDef& TJC_QTCRLX::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("JC_QTCRLX"), QStringLiteral("id"), cs::KeyKind::MaxPlusOne,
                                  {{QStringLiteral("id"), ColType::Int},
                                   {QStringLiteral("crlx"), ColType::Str},
                                   {QStringLiteral("djlb"), ColType::Str}}};
    return def;
}

TJC_QTCRLX::TJC_QTCRLX(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_QTCRLX::beforeSave()
{
    if (crlx().trimmed().isEmpty())
        RaiseError(QStringLiteral("出入类型不能为空!!!"));
}
