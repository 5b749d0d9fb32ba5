/*
 * Binds the journal entity to cw_jcjl1, then numbers and tidies each row before it is written.
 */
#include "core/entities/TCW_JCJL1.h"
#include "core/frame/DocType.h"

#include "core/entities/LedgerRows.h"

#include <cmath>

const cs::TableDef& TCW_JCJL1::Def()
{
    static const cs::TableDef def{QStringLiteral("cw_jcjl1"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TCW_JCJL1::TCW_JCJL1(Tdm& dm) : Tbase(Def(), dm) {}

// Uses llround, so a stored 41.9999 reads as 42 rather than 41.
qint64 TCW_JCJL1::lsh() const { return std::llround(num(Column::lsh)); }

void TCW_JCJL1::beforeSave()
{
    cs::RequireLedgerDate(DJRQ());
    // Only inserts take a sequence number; edits keep the one they already have.
    if (mode() == 1) {
        setValue(Column::lsh, double(cs::NextJournalSequence(dm(), def().table, DJRQ())));
        if (djlx() == code(cs::DocType::Payment))
            setZYSM(QStringLiteral("采购付款"));
    }
    cs::PrepareLedgerRow(*this, QStringLiteral("ZYSM"), 200);
}
