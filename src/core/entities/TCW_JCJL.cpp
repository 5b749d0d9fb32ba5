/*
 * Binds cw_jcjl to the entity base with ID as the largest plus one. Before each save it requires a
 * date, and in mode 1 it numbers the row within its day and labels receipt rows.
 */
#include "core/entities/TCW_JCJL.h"
#include "core/frame/DocType.h"

#include "core/entities/LedgerRows.h"

#include <cmath>

const cs::TableDef& TCW_JCJL::Def()
{
    static const cs::TableDef def{QStringLiteral("cw_jcjl"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TCW_JCJL::TCW_JCJL(Tdm& dm) : Tbase(Def(), dm) {}

// lsh is stored as a double, and rounding gives back the whole sequence number.
qint64 TCW_JCJL::lsh() const { return std::llround(num(Column::lsh)); }

void TCW_JCJL::beforeSave()
{
    cs::RequireLedgerDate(djrq());
    if (mode() == 1) {
        setValue(Column::lsh, double(cs::NextJournalSequence(dm(), def().table, djrq())));
        if (djlx() == code(cs::DocType::Receipt))
            setzysm(QStringLiteral("销售收款"));
    }
    cs::PrepareLedgerRow(*this, QStringLiteral("zysm"), 200);
}
