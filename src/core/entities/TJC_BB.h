#pragma once
// JC_BB: the currencies. Orders, documents and parties refer to a currency by
// its code, so a code in use can be neither changed nor deleted; the name and
// the rate may always change.
#include "core/entities/Tbase.h"

// The columns of JC_BB, in table order.
#define TJC_BB_COLUMNS(X)                                                                                                                  \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, QString, BBFH, Str)                                                                                                              \
    X(Rw, QString, BBMC, Str)                                                                                                              \
    X(Rw, double, hl, Num)

class TJC_BB : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_BB(Tdm& dm);

    CS_ENTITY_COLUMNS(TJC_BB_COLUMNS)

protected:
    void beforeSave() override;
    void beforeDelete() override;
};
