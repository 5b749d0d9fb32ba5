#pragma once
// sfdsub: one line of a receipt or payment: the amount received into, or paid
// from, one account. A posted line has exactly one account-ledger row (kind 31
// or 32, djid = the line's autoid).
#include "core/entities/Tbase.h"

class Tsfdsub : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit Tsfdsub(Tdm& dm);

    CS_COLUMN(int, autoid, 0)
    CS_COLUMN(int, sub_fid, 1)
    CS_COLUMN(int, sub_zkid, 2)
    CS_COLUMN(double, sub_sfje, 3)
    CS_COLUMN(QString, sub_bz, 4)

    // The autoid of the line's account-ledger row, 0 when it has none.
    int LedgerRow();

protected:
    void beforeSave() override;
};
