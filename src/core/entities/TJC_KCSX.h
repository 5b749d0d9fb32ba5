#pragma once
// jc_kcsx: the lower and upper stock limit of an item in a warehouse, at most
// one row per (item, warehouse).
#include "core/entities/Tbase.h"

class TJC_KCSX : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_KCSX(Tdm& dm);

    // autoid of the row of (item, warehouse), 0 when there is none.
    static int FindRow(Tdm& dm, int itemId, int warehouseId);

    CS_COLUMN(int, AUTOID, 0)
    CS_COLUMN(int, WPID, 1)
    CS_COLUMN(int, CKID, 2)
    CS_COLUMN(double, XX1, 3)
    CS_COLUMN(double, XX2, 4)

protected:
    void beforeSave() override;
};
