#pragma once
// cw_jcjl1: the purchase statement journal. One row per line of a posted
// purchase receipt (djlx 11) or return (12), per line of a purchase invoice
// (110) and one per posted payment (32, item -2). Like cw_jcjl, rows are
// written once and removed by deleting all rows of their source.
//
// A new row takes ID = largest + 1 and the journal sequence lsh of its day
// (entities/LedgerRows.h); a payment row always reads "采购付款".
#include "core/entities/Tbase.h"

class TCW_JCJL1 : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TCW_JCJL1(Tdm& dm);

    qint64 lsh() const;
    CS_COLUMN(int, dwid, 1)
    CS_COLUMN(int, djlx, 2)
    CS_COLUMN(int, fid, 3)
    CS_COLUMN(double, wkpje, 4)
    CS_COLUMN(double, kpje, 5)
    CS_COLUMN(double, wfkje, 6)
    CS_COLUMN(double, fkje, 7)
    CS_COLUMN(double, cgthje, 8)
    CS_COLUMN(double, cgthsl, 9)
    CS_COLUMN(double, cgrkje, 10)
    CS_COLUMN(double, cgrksl, 11)
    CS_COLUMN(int, WPID, 12)
    CS_COLUMN(QString, ZYSM, 13)
    CS_COLUMN(QDate, DJRQ, 14)
    CS_COLUMN(int, ID, 15)
    CS_COLUMN(double, yhje, 16)

protected:
    void beforeSave() override;
};
