/*
 * Declares the row type for sys_xtcs, with Tbase's behaviour unchanged. value1 is held as an int
 * but declared with the Bit column type. zt is declared LoadOnly, unlike the other Rw columns.
 */
#pragma once
// sys_xtcs: one company option per fixed id.
#include "core/entities/Tbase.h"

// The columns of sys_xtcs, in table order.
#define TSYS_XTCS_COLUMNS(X)                                                                                                               \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, QString, NAME1, Str)                                                                                                             \
    X(Rw, QString, SM1, Str)                                                                                                               \
    X(Rw, int, value1, Bit)                                                                                                                \
    X(Rw, QString, defvalue, Str)                                                                                                          \
    X(LoadOnly, int, zt, Int)

class TSYS_XTCS : public Tbase {
public:
    // Built once on first call and shared by every instance.
    static const cs::TableDef& Def();
    explicit TSYS_XTCS(Tdm& dm);

    CS_ENTITY_COLUMNS(TSYS_XTCS_COLUMNS)
};
