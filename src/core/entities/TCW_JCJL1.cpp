#include "core/entities/TCW_JCJL1.h"

#include "core/entities/LedgerRows.h"

#include <cmath>

namespace {
constexpr int kLsh = 0;
}

const cs::TableDef& TCW_JCJL1::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("cw_jcjl1"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne,
                                  {{QStringLiteral("lsh"), ColType::Num},
                                   {QStringLiteral("dwid"), ColType::Int},
                                   {QStringLiteral("djlx"), ColType::Int},
                                   {QStringLiteral("fid"), ColType::Int},
                                   {QStringLiteral("wkpje"), ColType::Num},
                                   {QStringLiteral("kpje"), ColType::Num},
                                   {QStringLiteral("wfkje"), ColType::Num},
                                   {QStringLiteral("fkje"), ColType::Num},
                                   {QStringLiteral("cgthje"), ColType::Num},
                                   {QStringLiteral("cgthsl"), ColType::Num},
                                   {QStringLiteral("cgrkje"), ColType::Num},
                                   {QStringLiteral("cgrksl"), ColType::Num},
                                   {QStringLiteral("WPID"), ColType::Int},
                                   {QStringLiteral("ZYSM"), ColType::Str},
                                   {QStringLiteral("DJRQ"), ColType::Date},
                                   {QStringLiteral("ID"), ColType::Int},
                                   {QStringLiteral("yhje"), ColType::Num}}};
    return def;
}

TCW_JCJL1::TCW_JCJL1(Tdm& dm) : Tbase(Def(), dm) {}

qint64 TCW_JCJL1::lsh() const
{
    return std::llround(num(kLsh));
}

void TCW_JCJL1::beforeSave()
{
    cs::RequireLedgerDate(DJRQ());
    if (mode() == 1) {
        setValue(kLsh, double(cs::NextJournalSequence(dm(), def().table, DJRQ())));
        if (djlx() == 32)
            setZYSM(QStringLiteral("采购付款"));
    }
    cs::PrepareLedgerRow(*this, QStringLiteral("ZYSM"), 200);
}
