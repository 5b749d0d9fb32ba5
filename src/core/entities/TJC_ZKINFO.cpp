#include "core/entities/TJC_ZKINFO.h"

#include "core/db/Sql.h"

const cs::TableDef& TJC_ZKINFO::Def()
{
    static const cs::TableDef def{QStringLiteral("jc_zkinfo"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_ZKINFO::TJC_ZKINFO(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_ZKINFO::beforeDelete()
{
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from dbjl where zkid = ?"), {ID()}).toInt() > 0)
        RaiseError(QStringLiteral("已经有发生的记录，做不能删除!!!"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from QL_TXZZ where fzkid = ? or szkid = ?"), {ID(), ID()}).toInt() > 0)
        RaiseError(QStringLiteral("已经在转账提现单中发生，故不能删除"));
    // Receipt and payment lines and ledger rows hold the account too: deleting
    // it would leave money in the ledger that no account shows.
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from sfdsub where sub_zkid = ?"), {ID()}).toInt() > 0
        || cs::Scalar(dm(), QStringLiteral("select count(*) from zw_zkjl where zkid = ?"), {ID()}).toInt() > 0)
        RaiseError(QStringLiteral("已经有发生的记录，做不能删除!!!"));
}
