#pragma once
// jc_kcsx: the lower and upper stock limit of an item in a warehouse, at most
// one row per (item, warehouse).
#include "core/entities/Tbase.h"

// The columns of jc_kcsx, in table order.
#define TJC_KCSX_COLUMNS(X)                                                                                                                \
    X(Rw, int, AUTOID, Int)                                                                                                                \
    X(Rw, int, WPID, Int)                                                                                                                  \
    X(Rw, int, CKID, Int)                                                                                                                  \
    X(Rw, double, XX1, Num)                                                                                                                \
    X(Rw, double, XX2, Num)

class TJC_KCSX : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_KCSX(Tdm& dm);

    // autoid of the row of (item, warehouse), 0 when there is none.
    static int FindRow(Tdm& dm, int itemId, int warehouseId);

    CS_ENTITY_COLUMNS(TJC_KCSX_COLUMNS)

protected:
    void beforeSave() override;
};
