#pragma once
// JC_DWWP: an item registered on a party card, with its set price and the
// price of the last trade.
#include "core/entities/Tbase.h"

#include <QDateTime>

class TJC_DWWP : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_DWWP(Tdm& dm);

    CS_COLUMN(QDateTime, djrq, 0) // registration date
    CS_COLUMN(double, zjdj, 1)    // last traded price
    CS_COLUMN(double, wpdj, 2)    // set price
    CS_COLUMN(int, wpid, 3)
    CS_COLUMN(int, dwid, 4)
    CS_COLUMN(int, id, 5)

protected:
    void beforeSave() override;
};
