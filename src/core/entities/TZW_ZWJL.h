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

// The columns of zw_zwjl, in table order.
#define TZW_ZWJL_COLUMNS(X)                                                                                                                \
    X(Rw, int, AUTOID, Int)                                                                                                                \
    X(Rw, QDate, DJRQ, Date)                                                                                                               \
    X(Rw, int, DWID, Int)                                                                                                                  \
    X(Rw, double, ZJJE, Num)                                                                                                               \
    X(Rw, double, JSJE, Num)                                                                                                               \
    X(Rw, QString, ZY, Str)                                                                                                                \
    X(Rw, QString, DJBH, Str)                                                                                                              \
    X(Rw, int, DJLX, Int)                                                                                                                  \
    X(Rw, int, DJID, Int)

class TZW_ZWJL : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TZW_ZWJL(Tdm& dm);
    // Loads the row with this AUTOID (loaded() tells whether it was found).
    TZW_ZWJL(Tdm& dm, int autoid);

    CS_ENTITY_COLUMNS(TZW_ZWJL_COLUMNS)

protected:
    void beforeSave() override;
};
