#pragma once
// jc_zkinfo: the money accounts (bank accounts and cash tills). An account
// that documents or transfers refer to cannot be deleted.
#include "core/entities/Tbase.h"

class TJC_ZKINFO : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_ZKINFO(Tdm& dm);

    CS_COLUMN(int, ID, 0)
    CS_COLUMN(QString, zk_mc, 1)
    CS_COLUMN(QString, zk_lx, 2)

protected:
    void beforeDelete() override;
};
