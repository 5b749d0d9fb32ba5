#pragma once
// JC_GKJGB: the price of an order line, kept as history per party and item.
// Written by the order lines and removed with them; read as the fallback for
// a party's last price.
#include "core/entities/Tbase.h"

#include <QDateTime>

class TJC_GKJGB : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_GKJGB(Tdm& dm);

    CS_COLUMN(int, WPID, 0)
    CS_COLUMN(double, WPSL, 1)    // tax rate in percent
    CS_COLUMN(double, WPDJ, 2)    // price including tax
    CS_COLUMN(double, WPBHSDJ, 3) // price excluding tax
    CS_COLUMN(int, DJID, 4)       // order
    CS_COLUMN(QString, DJBH, 5)   // order number
    CS_COLUMN(int, DWID, 6)
    CS_COLUMN(int, DJLX, 7)       // order kind: 1 sales, 2 purchase
    CS_COLUMN(int, ID, 8)
    CS_COLUMN(QDateTime, djrq, 9)
};
