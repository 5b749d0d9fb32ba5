#include "core/entities/TJC_ZKINFO.h"

#include "core/db/CountIfTable.h"

const cs::TableDef& TJC_ZKINFO::Def()
{
    static const cs::TableDef def{QStringLiteral("jc_zkinfo"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_ZKINFO::TJC_ZKINFO(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_ZKINFO::beforeDelete()
{
    if (cs::CountIfTable(dm(), QStringLiteral("dbjl"), QStringLiteral("zkid = ?"), {ID()}) > 0)
        RaiseError(QStringLiteral("已经有发生的记录，做不能删除!!!"));
    if (cs::CountIfTable(dm(), QStringLiteral("QL_TXZZ"), QStringLiteral("fzkid = ? or szkid = ?"), {ID(), ID()}) > 0)
        RaiseError(QStringLiteral("已经在转账提现单中发生，故不能删除"));
    // Receipt and payment lines and ledger rows hold the account too: deleting
    // it would leave money in the ledger that no account shows.
    if (cs::CountIfTable(dm(), QStringLiteral("sfdsub"), QStringLiteral("sub_zkid = ?"), {ID()}) > 0
        || cs::CountIfTable(dm(), QStringLiteral("zw_zkjl"), QStringLiteral("zkid = ?"), {ID()}) > 0)
        RaiseError(QStringLiteral("已经有发生的记录，做不能删除!!!"));
}
