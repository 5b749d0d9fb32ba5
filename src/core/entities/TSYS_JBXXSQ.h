#pragma once
// SYS_JBXXSQ: what an operator under list restriction may see (warehouses,
// items, parties).
#include "core/entities/Tbase.h"

class TSYS_JBXXSQ : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TSYS_JBXXSQ(Tdm& dm);

    CS_COLUMN(int, ID, 0)
    CS_COLUMN(int, RYID, 1)
    CS_COLUMN(QString, KZBH, 2)
    CS_COLUMN(QString, KZMC, 3)
    CS_COLUMN(QString, LX, 4)
    CS_COLUMN(QString, kzmm, 5)
    CS_COLUMN(int, kzid, 6)
};
