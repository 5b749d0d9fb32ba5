#pragma once
// sys_xtcs: one company option per fixed id.
#include "core/entities/Tbase.h"

class TSYS_XTCS : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TSYS_XTCS(Tdm& dm);

    CS_COLUMN(int, ID, 0)
    CS_COLUMN(QString, NAME1, 1)
    CS_COLUMN(QString, SM1, 2)
    CS_COLUMN(int, value1, 3)
    CS_COLUMN(QString, defvalue, 4)
    CS_COLUMN(int, zt, 5)
};
