#pragma once
// JC_BB: the currencies. Orders, documents and parties refer to a currency by
// its code, so a code in use can be neither changed nor deleted; the name and
// the rate may always change.
#include "core/entities/Tbase.h"

class TJC_BB : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_BB(Tdm& dm);

    CS_COLUMN(int, ID, 0)
    CS_COLUMN(QString, BBFH, 1)
    CS_COLUMN(QString, BBMC, 2)
    CS_COLUMN(double, hl, 3)

protected:
    void beforeSave() override;
    void beforeDelete() override;
};
