#pragma once
// sfd: the header of a receipt (收款单, kind 31) or payment (付款单, kind 32).
// A receipt or payment settles the party as a whole; its posting is the
// settlement commands' (money/SettlementPosting.h). Only an unposted one can
// be deleted.
#include "core/entities/Tbase.h"

#include <QVector>

// The columns of sfd, in table order.
#define TSFD_COLUMNS(X)                                                                                                                    \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, int, DWID, Int)                                                                                                                  \
    X(Rw, QString, DJBH, Str)                                                                                                              \
    X(Rw, int, SH, Int)                                                                                                                    \
    X(Rw, QString, BZ, Str)                                                                                                                \
    X(Rw, int, DJLX, Int)                                                                                                                  \
    X(Rw, QDate, djrq, Date)                                                                                                               \
    X(Rw, QString, zdr, Str)                                                                                                               \
    X(Rw, QString, fklx, Str)                                                                                                              \
    X(Rw, int, yckf, Bit)                                                                                                                  \
    X(Rw, double, yhje, Num)                                                                                                               \
    X(LoadOnly, bool, chk, Bit)

class Tsfd : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit Tsfd(Tdm& dm);

    CS_ENTITY_COLUMNS(TSFD_COLUMNS)

    // The autoids of the stored lines, in the order they were written.
    QVector<int> LineIds();

protected:
    void beforeSave() override;
    void beforeDelete() override;
};
