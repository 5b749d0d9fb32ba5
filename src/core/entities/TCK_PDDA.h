#pragma once
// CK_PDDA: one row of a stock-take count sheet; the rows of one date form
// the sheet. kcsl is the book quantity on that date, pdsl the counted
// quantity (preset to the book's), cl = pdsl − kcsl.
#include "core/entities/Tbase.h"

// The columns of CK_PDDA, in table order.
#define TCK_PDDA_COLUMNS(X)                                                                                                                \
    X(Rw, int, autoid, Int)                                                                                                                \
    X(Rw, int, ckid, Int)                                                                                                                  \
    X(Rw, int, wpid, Int)                                                                                                                  \
    X(Rw, double, kcsl, Num)                                                                                                               \
    X(Rw, double, pdsl, Num)                                                                                                               \
    X(Rw, double, cl, Num)                                                                                                                 \
    X(Rw, QDate, djrq, Date)                                                                                                               \
    X(Rw, QString, bz, Str)

class TCK_PDDA : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TCK_PDDA(Tdm& dm);

    CS_ENTITY_COLUMNS(TCK_PDDA_COLUMNS)
};
