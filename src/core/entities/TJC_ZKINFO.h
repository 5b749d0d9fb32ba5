#pragma once
// jc_zkinfo: the money accounts (bank accounts and cash tills). An account
// that documents or transfers refer to cannot be deleted.
#include "core/entities/Tbase.h"

// The columns of jc_zkinfo, in table order.
#define TJC_ZKINFO_COLUMNS(X)                                                                                                              \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, QString, zk_mc, Str)                                                                                                             \
    X(Rw, QString, zk_lx, Str)

class TJC_ZKINFO : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_ZKINFO(Tdm& dm);

    CS_ENTITY_COLUMNS(TJC_ZKINFO_COLUMNS)

protected:
    void beforeDelete() override;
};
