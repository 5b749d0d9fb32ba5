#pragma once
// JC_WPZC: the production composition of an item, one row per component.
#include "core/entities/Tbase.h"

class TJC_WPZC : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_WPZC(Tdm& dm);

    CS_COLUMN(int, ID, 0)
    CS_COLUMN(int, wpzid, 1)   // the composed item
    CS_COLUMN(int, wpsubid, 2) // a component
    CS_COLUMN(QString, wpbz, 3)
    CS_COLUMN(double, wpsl, 4)

protected:
    void beforeSave() override;
};
