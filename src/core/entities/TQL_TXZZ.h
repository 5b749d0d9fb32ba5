#pragma once
// ql_txzz: a transfer between two accounts (提现或转账: withdrawals, deposits
// and moves between banks). Posting writes the paying side (kind 91, jsje) and
// the receiving side (kind 92, zjje) into the account ledger; unposting
// removes both. Mixed document lists show a transfer as kind 33.
#include "core/entities/Tbase.h"

// The columns of ql_txzz, in table order.
#define TQL_TXZZ_COLUMNS(X)                                                                                                                \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(OwnSetter, int, FZKID, Int)                                                                                                          \
    X(OwnSetter, int, SZKID, Int)                                                                                                          \
    X(Rw, QString, DJBH, Str)                                                                                                              \
    X(Rw, QDate, DJRQ, Date)                                                                                                               \
    X(Rw, int, SH, Int)                                                                                                                    \
    X(Rw, QString, ZDR, Str)                                                                                                               \
    X(Rw, QString, BZ, Str)                                                                                                                \
    X(OwnSetter, double, JE, Num)                                                                                                          \
    X(LoadOnly, bool, chk, Bit)

class TQL_TXZZ : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TQL_TXZZ(Tdm& dm);

    CS_ENTITY_COLUMNS(TQL_TXZZ_COLUMNS)

    // The amount and the two accounts refuse an empty value at once.
    void setFZKID(int v);
    void setSZKID(int v);
    void setJE(double v);

    void Post();
    void Unpost();

protected:
    void beforeSave() override;
};
