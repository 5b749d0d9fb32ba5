#pragma once
// cw_jcjl: the sales statement journal. One row per line of a posted sales
// delivery (djlx 21) or return (22), per line of a sales invoice (210) and
// one per posted receipt (31, item -2). Rows are written once and removed
// by deleting all rows of their source, never loaded one by one.
//
// A new row takes ID = largest + 1 and the journal sequence lsh of its day
// (entities/LedgerRows.h); a receipt row always reads "销售收款".
#include "core/entities/Tbase.h"

// The columns of cw_jcjl, in table order.
#define TCW_JCJL_COLUMNS(X)                                                                                                                \
    X(Rw, int, djlx, Int)                                                                                                                  \
    X(Rw, int, fid, Int)                                                                                                                   \
    X(Rw, double, wkpje, Num)                                                                                                              \
    X(Rw, double, kpje, Num)                                                                                                               \
    X(Rw, double, wskje, Num)                                                                                                              \
    X(Rw, double, skje, Num)                                                                                                               \
    X(Rw, double, thje, Num)                                                                                                               \
    X(Rw, double, thsl, Num)                                                                                                               \
    X(Rw, double, fhje, Num)                                                                                                               \
    X(Rw, double, fhsl, Num)                                                                                                               \
    X(Rw, int, wpid, Int)                                                                                                                  \
    X(Rw, QString, zysm, Str)                                                                                                              \
    X(Rw, QDate, djrq, Date)                                                                                                               \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, int, dwid, Int)                                                                                                                  \
    /* 13 digits: a double holds it exactly on both backends. */                                                                           \
    X(Own, double, lsh, Num)                                                                                                               \
    X(Rw, int, djlb, Int)                                                                                                                  \
    X(Rw, double, yhje, Num)                                                                                                               \
    X(Rw, double, fhdj, Num)                                                                                                               \
    X(Rw, double, thdj, Num)

class TCW_JCJL : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TCW_JCJL(Tdm& dm);

    CS_ENTITY_COLUMNS(TCW_JCJL_COLUMNS)
    qint64 lsh() const;

protected:
    void beforeSave() override;
};
