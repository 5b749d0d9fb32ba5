/*
 * Defines table JC_QTCRLX, numbered max-plus-one on id, and refuses to save a row whose crlx is
 * blank after trimming.
 */
#include "core/entities/TJC_QTCRLX.h"

const cs::TableDef& TJC_QTCRLX::Def()
{
    static const cs::TableDef def{QStringLiteral("JC_QTCRLX"), QStringLiteral("id"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_QTCRLX::TJC_QTCRLX(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_QTCRLX::beforeSave()
{
    if (crlx().trimmed().isEmpty())
        RaiseError(QStringLiteral("出入类型不能为空!!!"));
}
