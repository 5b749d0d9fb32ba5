/*
 * Same save steps as zw_zwjl, with the date checked and ZY prepared, on the invoice ledger, which
 * has no position column.
 */
#include "core/entities/TZW_ZWJLF.h"

#include "core/entities/LedgerRows.h"

const cs::TableDef& TZW_ZWJLF::Def()
{
    static const cs::TableDef def{QStringLiteral("zw_zwjlf"), QStringLiteral("AUTOID"), cs::KeyKind::Identity, Columns()};
    return def;
}

TZW_ZWJLF::TZW_ZWJLF(Tdm& dm) : Tbase(Def(), dm) {}

TZW_ZWJLF::TZW_ZWJLF(Tdm& dm, int autoid) : Tbase(Def(), dm) { LoadById(autoid); }

void TZW_ZWJLF::beforeSave()
{
    cs::RequireLedgerDate(DJRQ());
    cs::PrepareLedgerRow(*this, QStringLiteral("ZY"), 100);
}
