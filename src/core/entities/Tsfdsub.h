#pragma once
// sfdsub: one line of a receipt or payment: the amount received into, or paid
// from, one account. A posted line has exactly one account-ledger row (kind 31
// or 32, djid = the line's autoid).
#include "core/entities/Tbase.h"

// The columns of sfdsub, in table order.
#define TSFDSUB_COLUMNS(X)                                                                                                                 \
    X(Rw, int, autoid, Int)                                                                                                                \
    X(Rw, int, sub_fid, Int)                                                                                                               \
    X(Rw, int, sub_zkid, Int)                                                                                                              \
    X(Rw, double, sub_sfje, Num)                                                                                                           \
    X(Rw, QString, sub_bz, Str)

class Tsfdsub : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit Tsfdsub(Tdm& dm);

    CS_ENTITY_COLUMNS(TSFDSUB_COLUMNS)

    // The autoid of the line's account-ledger row, 0 when it has none.
    int LedgerRow();

protected:
    void beforeSave() override;
};
