#pragma once
// sfd: the header of a receipt (收款单, kind 31) or payment (付款单, kind 32).
// A receipt or payment settles the party as a whole: posting writes one
// account-ledger row per line, the party's rows in zw_zwjl (lines + discount)
// and zw_zwjlf (lines), and one statement journal row; unposting removes them.
// Only an unposted one can be deleted.
#include "core/entities/Tbase.h"

#include <QVector>

class Tsfdsub;

class Tsfd : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit Tsfd(Tdm& dm);

    CS_COLUMN(int, ID, 0)
    CS_COLUMN(int, DWID, 1)
    CS_COLUMN(QString, DJBH, 2)
    CS_COLUMN(int, SH, 3)
    CS_COLUMN(QString, BZ, 4)
    CS_COLUMN(int, DJLX, 5)
    CS_COLUMN(QDate, djrq, 6)
    CS_COLUMN(QString, zdr, 7)
    CS_COLUMN(QString, fklx, 8)
    CS_COLUMN(int, yckf, 9)
    CS_COLUMN(double, yhje, 10)

    // The autoids of the stored lines, in the order they were written.
    QVector<int> LineIds();

    void Post();
    void Unpost();

protected:
    void beforeSave() override;
    void beforeDelete() override;

private:
    [[noreturn]] void damagedLedger(const Tsfdsub& line);
};
