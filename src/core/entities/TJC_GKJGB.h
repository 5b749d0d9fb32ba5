#pragma once
// JC_GKJGB: the price of an order line, kept as history per party and item.
// Written by the order lines and removed with them; read as the fallback for
// a party's last price.
#include "core/entities/Tbase.h"

#include <QDateTime>

// The columns of JC_GKJGB, in table order.
#define TJC_GKJGB_COLUMNS(X)                                                                                                               \
    X(Rw, int, WPID, Int)                                                                                                                  \
    X(Rw, double, WPSL, Num)    /* tax rate in percent */                                                                                  \
    X(Rw, double, WPDJ, Num)    /* price including tax */                                                                                  \
    X(Rw, double, WPBHSDJ, Num) /* price excluding tax */                                                                                  \
    X(Rw, int, DJID, Int)       /* order */                                                                                                \
    X(Rw, QString, DJBH, Str)   /* order number */                                                                                         \
    X(Rw, int, DWID, Int)                                                                                                                  \
    X(Rw, int, DJLX, Int) /* order kind: 1 sales, 2 purchase */                                                                            \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, QDateTime, djrq, DateTime)

class TJC_GKJGB : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_GKJGB(Tdm& dm);

    CS_ENTITY_COLUMNS(TJC_GKJGB_COLUMNS)
};
