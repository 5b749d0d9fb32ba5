/*
 * Maps sfdsub rows, whose autoid is an identity key. It finds a line's account-ledger row and
 * refuses to save a line that has no account.
 */
#include "core/entities/Tsfdsub.h"

#include "core/db/Sql.h"
#include "core/frame/DocType.h"

const cs::TableDef& Tsfdsub::Def()
{
    static const cs::TableDef def{QStringLiteral("sfdsub"), QStringLiteral("autoid"), cs::KeyKind::Identity, Columns()};
    return def;
}

Tsfdsub::Tsfdsub(Tdm& dm) : Tbase(Def(), dm) {}

int Tsfdsub::LedgerRow()
{
    // The row is matched under either settlement kind, because the line holds no djlx of its own
    // to choose one.
    return cs::Scalar(dm(), QStringLiteral("select autoid from zw_zkjl where djlx in (?, ?) and djid = ? and zkid = ?"),
                      {cs::code(cs::DocType::Receipt), cs::code(cs::DocType::Payment), autoid(), sub_zkid()})
        .toInt();
}

void Tsfdsub::beforeSave()
{
    if (sub_zkid() == 0)
        RaiseError(QStringLiteral("账户不能为空"));
}
