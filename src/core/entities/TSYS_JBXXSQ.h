/*
 * Declares the row type for SYS_JBXXSQ. The column macro expands through CS_ENTITY_COLUMNS, and
 * Def ties those columns to the table and its key. All seven columns are marked Rw. The class adds
 * no checks or hooks of its own, so loading and saving follow Tbase unchanged.
 */
#pragma once
// SYS_JBXXSQ: what an operator under list restriction may see (warehouses,
// items, parties).
#include "core/entities/Tbase.h"

// The columns of SYS_JBXXSQ, in table order.
#define TSYS_JBXXSQ_COLUMNS(X)                                                                                                             \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, int, RYID, Int)                                                                                                                  \
    X(Rw, QString, KZBH, Str)                                                                                                              \
    X(Rw, QString, KZMC, Str)                                                                                                              \
    X(Rw, QString, LX, Str)                                                                                                                \
    X(Rw, QString, kzmm, Str)                                                                                                              \
    X(Rw, int, kzid, Int)

class TSYS_JBXXSQ : public Tbase {
public:
    // Built once on first call and shared by every instance.
    static const cs::TableDef& Def();
    explicit TSYS_JBXXSQ(Tdm& dm);

    CS_ENTITY_COLUMNS(TSYS_JBXXSQ_COLUMNS)
};
