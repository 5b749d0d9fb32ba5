#pragma once
// JC_QTCRLX: the in/out types that classify other receipts ("R") and other
// issues ("C"). Documents store the type's id.
#include "core/entities/Tbase.h"

// The columns of JC_QTCRLX, in table order.
#define TJC_QTCRLX_COLUMNS(X)                                                                                                              \
    X(Rw, int, id, Int)                                                                                                                    \
    X(Rw, QString, crlx, Str)                                                                                                              \
    X(Rw, QString, djlb, Str)

class TJC_QTCRLX : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_QTCRLX(Tdm& dm);

    CS_ENTITY_COLUMNS(TJC_QTCRLX_COLUMNS)

protected:
    void beforeSave() override;
};
