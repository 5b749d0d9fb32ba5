#pragma once
// zw_zkjl: the account ledger, one row per movement of money into (zjje) or
// out of (jsje) one account. An account's balance is the sum of zjje − jsje
// over its rows and is never stored.
//
// Source kinds (djlx): 0 opening balance (djid 0), 31 receipt line and 32
// payment line (djid: the sfdsub line), 91 paying and 92 receiving side of a
// transfer (djid: the ql_txzz row). xh orders the rows of one day: the date
// as yyyymmdd followed by a six-digit counter, assigned on every Save.
#include "core/entities/Tbase.h"

class TZW_ZKJL : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TZW_ZKJL(Tdm& dm);
    TZW_ZKJL(Tdm& dm, int autoid);

    CS_COLUMN(int, autoid, 0)
    CS_COLUMN(int, zkid, 1)
    CS_COLUMN(QDate, djrq, 2)
    CS_COLUMN(double, zjje, 3)
    CS_COLUMN(double, jsje, 4)
    CS_COLUMN(QString, zy, 5)
    CS_COLUMN(int, djlx, 6)
    CS_COLUMN(int, djid, 7)
    CS_COLUMN(QString, djbh, 8)
    CS_COLUMN(qint64, xh, 9)

    // The ordering key the next row dated `date` takes: one above the day's
    // highest, or yyyymmdd000001 for the day's first row.
    static qint64 NextSequence(Tdm& dm, const QDate& date);

protected:
    void beforeSave() override;
    void afterSave() override;
};
