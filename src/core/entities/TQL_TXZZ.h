#pragma once
// ql_txzz: a transfer between two accounts (提现或转账: withdrawals, deposits
// and moves between banks). Posting writes the paying side (kind 91, jsje) and
// the receiving side (kind 92, zjje) into the account ledger; unposting
// removes both. Mixed document lists show a transfer as kind 33.
#include "core/entities/Tbase.h"

class TQL_TXZZ : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TQL_TXZZ(Tdm& dm);

    CS_COLUMN(int, ID, 0)
    CS_COLUMN(QString, DJBH, 3)
    CS_COLUMN(QDate, DJRQ, 4)
    CS_COLUMN(int, SH, 5)
    CS_COLUMN(QString, ZDR, 6)
    CS_COLUMN(QString, BZ, 7)

    // The amount and the two accounts refuse an empty value at once.
    int FZKID() const { return integer(1); }
    int SZKID() const { return integer(2); }
    double JE() const { return num(8); }
    int loadedFZKID() const { return loadedValue(1).toInt(); }
    int loadedSZKID() const { return loadedValue(2).toInt(); }
    double loadedJE() const { return loadedValue(8).toDouble(); }
    void setFZKID(int v);
    void setSZKID(int v);
    void setJE(double v);

    void Post();
    void Unpost();

protected:
    void beforeSave() override;
};
