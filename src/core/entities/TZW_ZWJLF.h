#pragma once
// zw_zwjlf: the receivable/payable ledger by invoices, with the columns and
// sign convention of zw_zwjl (without the position xh). Invoices take the
// place of the stock documents: DJLX 0 is an invoice (DJID: the kp header;
// a sales invoice in ZJJE, a purchase invoice in JSJE), 31 and 32 repeat the
// receipts and payments without their discount. There are no opening rows.
#include "core/entities/TZW_ZWJL.h"

class TZW_ZWJLF : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TZW_ZWJLF(Tdm& dm);
    // Loads the row with this AUTOID (loaded() tells whether it was found).
    TZW_ZWJLF(Tdm& dm, int autoid);

    // The columns of zw_zwjl.
    CS_ENTITY_COLUMNS(TZW_ZWJL_COLUMNS)

protected:
    void beforeSave() override;
};
