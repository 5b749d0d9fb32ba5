#pragma once
// JC_DWWP: an item registered on a party card, with its set price and the
// price of the last trade.
#include "core/entities/Tbase.h"

#include <QDateTime>

// The columns of JC_DWWP, in table order.
#define TJC_DWWP_COLUMNS(X)                                                                                                                \
    X(Rw, QDateTime, djrq, DateTime) /* registration date */                                                                               \
    X(Rw, double, zjdj, Num)         /* last traded price */                                                                               \
    X(Rw, double, wpdj, Num)         /* set price */                                                                                       \
    X(Rw, int, wpid, Int)                                                                                                                  \
    X(Rw, int, dwid, Int)                                                                                                                  \
    X(Rw, int, id, Int)

class TJC_DWWP : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_DWWP(Tdm& dm);

    CS_ENTITY_COLUMNS(TJC_DWWP_COLUMNS)

protected:
    void beforeSave() override;
};
