#pragma once
// JC_FIELDSMC: one grid column's settings for one screen and operator.
#include "core/entities/Tbase.h"

class TJC_FIELDSMC : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_FIELDSMC(Tdm& dm);

    CS_COLUMN(int, autoid, 0)
    CS_COLUMN(QString, czy, 1)
    CS_COLUMN(QString, fname, 2)
    CS_COLUMN(QString, BEN, 3)
    CS_COLUMN(QString, BCH, 4)
    CS_COLUMN(int, cd, 5)
    CS_COLUMN(int, gd, 6)
    CS_COLUMN(int, xh, 7)
    CS_COLUMN(int, chk, 8)
    CS_COLUMN(int, imechk, 9)
};
