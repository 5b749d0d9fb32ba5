/*
 * Checks the row's date and prepares the ZY column before each save; the position xh is left as it
 * is.
 */
#include "core/entities/TZW_ZWJL.h"

#include "core/entities/LedgerRows.h"

const cs::TableDef& TZW_ZWJL::Def()
{
    static const cs::TableDef def{QStringLiteral("zw_zwjl"), QStringLiteral("AUTOID"), cs::KeyKind::Identity, Columns()};
    return def;
}

TZW_ZWJL::TZW_ZWJL(Tdm& dm) : Tbase(Def(), dm) {}

TZW_ZWJL::TZW_ZWJL(Tdm& dm, int autoid) : Tbase(Def(), dm) { LoadById(autoid); }

void TZW_ZWJL::beforeSave()
{
    cs::RequireLedgerDate(DJRQ());
    cs::PrepareLedgerRow(*this, QStringLiteral("ZY"), 100);
}
