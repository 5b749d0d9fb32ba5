#pragma once
// JC_WPZC: the production composition of an item, one row per component.
#include "core/entities/Tbase.h"

// The columns of JC_WPZC, in table order.
#define TJC_WPZC_COLUMNS(X)                                                                                                                \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, int, wpzid, Int)   /* the composed item */                                                                                       \
    X(Rw, int, wpsubid, Int) /* a component */                                                                                             \
    X(Rw, QString, wpbz, Str)                                                                                                              \
    X(Rw, double, wpsl, Num)

class TJC_WPZC : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_WPZC(Tdm& dm);

    CS_ENTITY_COLUMNS(TJC_WPZC_COLUMNS)

protected:
    void beforeSave() override;
};
