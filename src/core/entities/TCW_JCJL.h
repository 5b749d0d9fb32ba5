#pragma once
// cw_jcjl: the sales statement journal. One row per line of a posted sales
// delivery (djlx 21) or return (22), per line of a sales invoice (210) and
// one per posted receipt (31, item -2). Rows are written once and removed
// by deleting all rows of their source, never loaded one by one.
//
// A new row takes ID = largest + 1 and the journal sequence lsh of its day
// (entities/LedgerRows.h); a receipt row always reads "销售收款".
#include "core/entities/Tbase.h"

class TCW_JCJL : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TCW_JCJL(Tdm& dm);

    CS_COLUMN(int, djlx, 0)
    CS_COLUMN(int, fid, 1)
    CS_COLUMN(double, wkpje, 2)
    CS_COLUMN(double, kpje, 3)
    CS_COLUMN(double, wskje, 4)
    CS_COLUMN(double, skje, 5)
    CS_COLUMN(double, thje, 6)
    CS_COLUMN(double, thsl, 7)
    CS_COLUMN(double, fhje, 8)
    CS_COLUMN(double, fhsl, 9)
    CS_COLUMN(int, wpid, 10)
    CS_COLUMN(QString, zysm, 11)
    CS_COLUMN(QDate, djrq, 12)
    CS_COLUMN(int, ID, 13)
    CS_COLUMN(int, dwid, 14)
    qint64 lsh() const;
    CS_COLUMN(int, djlb, 16)
    CS_COLUMN(double, yhje, 17)
    CS_COLUMN(double, fhdj, 18)
    CS_COLUMN(double, thdj, 19)

protected:
    void beforeSave() override;
};
