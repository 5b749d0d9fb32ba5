#pragma once
// zw_zwjl: the receivable/payable ledger by documents. One row per posted
// purchase receipt or return, sales delivery or return with an unpaid
// remainder, per posted receipt or payment, and per party's opening balance.
// ZJJE raises what the party owes the company, JSJE lowers it; balances are
// sums over these rows and are never stored.
//
// Source kinds (DJLX): 0 opening balance (DJID 0), 11 purchase receipt,
// 12 purchase return, 21 sales delivery, 22 sales return (DJID: the document),
// 31 receipt, 32 payment (DJID: the receipt or payment). The position xh is
// written only by the party detail's numbering, never by Save.
#include "core/entities/Tbase.h"

class TZW_ZWJL : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TZW_ZWJL(Tdm& dm);
    // Loads the row with this AUTOID (loaded() tells whether it was found).
    TZW_ZWJL(Tdm& dm, int autoid);

    CS_COLUMN(int, AUTOID, 0)
    CS_COLUMN(QDate, DJRQ, 1)
    CS_COLUMN(int, DWID, 2)
    CS_COLUMN(double, ZJJE, 3)
    CS_COLUMN(double, JSJE, 4)
    CS_COLUMN(QString, ZY, 5)
    CS_COLUMN(QString, DJBH, 6)
    CS_COLUMN(int, DJLX, 7)
    CS_COLUMN(int, DJID, 8)

protected:
    void beforeSave() override;
};
