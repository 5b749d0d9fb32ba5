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

// The columns of zw_zkjl, in table order.
#define TZW_ZKJL_COLUMNS(X)                                                                                                                \
    X(Rw, int, autoid, Int)                                                                                                                \
    X(Rw, int, zkid, Int)                                                                                                                  \
    X(Rw, QDate, djrq, Date)                                                                                                               \
    X(Rw, double, zjje, Num)                                                                                                               \
    X(Rw, double, jsje, Num)                                                                                                               \
    X(Rw, QString, zy, Str)                                                                                                                \
    X(Rw, int, djlx, Int)                                                                                                                  \
    X(Rw, int, djid, Int)                                                                                                                  \
    X(Rw, QString, djbh, Str)                                                                                                              \
    /* 14 digits: a double holds it exactly on both backends. */                                                                           \
    X(Rw, qint64, xh, Num)

class TZW_ZKJL : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TZW_ZKJL(Tdm& dm);
    TZW_ZKJL(Tdm& dm, int autoid);

    CS_ENTITY_COLUMNS(TZW_ZKJL_COLUMNS)

    // The ordering key the next row dated `date` takes: one above the day's
    // highest, or yyyymmdd000001 for the day's first row.
    static qint64 NextSequence(Tdm& dm, const QDate& date);

protected:
    void beforeSave() override;
    void afterSave() override;
};
