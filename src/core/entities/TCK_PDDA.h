#pragma once
// CK_PDDA: one row of a stock-take count sheet; the rows of one date form
// the sheet. kcsl is the book quantity on that date, pdsl the counted
// quantity (preset to the book's), cl = pdsl − kcsl.
#include "core/entities/Tbase.h"

class TCK_PDDA : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TCK_PDDA(Tdm& dm);

    CS_COLUMN(int, autoid, 0)
    CS_COLUMN(int, ckid, 1)
    CS_COLUMN(int, wpid, 2)
    CS_COLUMN(double, kcsl, 3)
    CS_COLUMN(double, pdsl, 4)
    CS_COLUMN(double, cl, 5)
    CS_COLUMN(QDate, djrq, 6)
    CS_COLUMN(QString, bz, 7)
};
