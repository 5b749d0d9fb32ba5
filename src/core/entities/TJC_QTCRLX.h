#pragma once
// JC_QTCRLX: the in/out types that classify other receipts ("R") and other
// issues ("C"). Documents store the type's id.
#include "core/entities/Tbase.h"

class TJC_QTCRLX : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_QTCRLX(Tdm& dm);

    CS_COLUMN(int, id, 0)
    CS_COLUMN(QString, crlx, 1)
    CS_COLUMN(QString, djlb, 2)

protected:
    void beforeSave() override;
};
