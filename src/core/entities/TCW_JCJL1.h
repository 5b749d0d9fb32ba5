#pragma once
// cw_jcjl1: the purchase statement journal. One row per line of a posted
// purchase receipt (djlx 11) or return (12), per line of a purchase invoice
// (110) and one per posted payment (32, item -2). Like cw_jcjl, rows are
// written once and removed by deleting all rows of their source.
//
// A new row takes ID = largest + 1 and the journal sequence lsh of its day
// (entities/LedgerRows.h); a payment row always reads "采购付款".
#include "core/entities/Tbase.h"

// The columns of cw_jcjl1, in table order.
#define TCW_JCJL1_COLUMNS(X)                                                                                                               \
    X(Own, double, lsh, Num)                                                                                                               \
    X(Rw, int, dwid, Int)                                                                                                                  \
    X(Rw, int, djlx, Int)                                                                                                                  \
    X(Rw, int, fid, Int)                                                                                                                   \
    X(Rw, double, wkpje, Num)                                                                                                              \
    X(Rw, double, kpje, Num)                                                                                                               \
    X(Rw, double, wfkje, Num)                                                                                                              \
    X(Rw, double, fkje, Num)                                                                                                               \
    X(Rw, double, cgthje, Num)                                                                                                             \
    X(Rw, double, cgthsl, Num)                                                                                                             \
    X(Rw, double, cgrkje, Num)                                                                                                             \
    X(Rw, double, cgrksl, Num)                                                                                                             \
    X(Rw, int, WPID, Int)                                                                                                                  \
    X(Rw, QString, ZYSM, Str)                                                                                                              \
    X(Rw, QDate, DJRQ, Date)                                                                                                               \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, double, yhje, Num)

class TCW_JCJL1 : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TCW_JCJL1(Tdm& dm);

    qint64 lsh() const;
    CS_ENTITY_COLUMNS(TCW_JCJL1_COLUMNS)

protected:
    void beforeSave() override;
};
