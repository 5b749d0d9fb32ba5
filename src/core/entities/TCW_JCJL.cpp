#include "core/entities/TCW_JCJL.h"

#include "core/entities/LedgerRows.h"

#include <cmath>

namespace {
constexpr int kLsh = 15;
}

const cs::TableDef& TCW_JCJL::Def()
{
    using cs::ColType;
    static const cs::TableDef def{QStringLiteral("cw_jcjl"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne,
                                  {{QStringLiteral("djlx"), ColType::Int},
                                   {QStringLiteral("fid"), ColType::Int},
                                   {QStringLiteral("wkpje"), ColType::Num},
                                   {QStringLiteral("kpje"), ColType::Num},
                                   {QStringLiteral("wskje"), ColType::Num},
                                   {QStringLiteral("skje"), ColType::Num},
                                   {QStringLiteral("thje"), ColType::Num},
                                   {QStringLiteral("thsl"), ColType::Num},
                                   {QStringLiteral("fhje"), ColType::Num},
                                   {QStringLiteral("fhsl"), ColType::Num},
                                   {QStringLiteral("wpid"), ColType::Int},
                                   {QStringLiteral("zysm"), ColType::Str},
                                   {QStringLiteral("djrq"), ColType::Date},
                                   {QStringLiteral("ID"), ColType::Int},
                                   {QStringLiteral("dwid"), ColType::Int},
                                   // 13 digits: a double holds it exactly on both backends.
                                   {QStringLiteral("lsh"), ColType::Num},
                                   {QStringLiteral("djlb"), ColType::Int},
                                   {QStringLiteral("yhje"), ColType::Num},
                                   {QStringLiteral("fhdj"), ColType::Num},
                                   {QStringLiteral("thdj"), ColType::Num}}};
    return def;
}

TCW_JCJL::TCW_JCJL(Tdm& dm) : Tbase(Def(), dm) {}

qint64 TCW_JCJL::lsh() const
{
    return std::llround(num(kLsh));
}

void TCW_JCJL::beforeSave()
{
    cs::RequireLedgerDate(djrq());
    if (mode() == 1) {
        setValue(kLsh, double(cs::NextJournalSequence(dm(), def().table, djrq())));
        if (djlx() == 31)
            setzysm(QStringLiteral("销售收款"));
    }
    cs::PrepareLedgerRow(*this, QStringLiteral("zysm"), 200);
}
