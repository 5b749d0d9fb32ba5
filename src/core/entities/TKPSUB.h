#pragma once
// kpsub: a line of an invoice. fdhsubid names the posted delivery (sales
// invoice) or receipt line (purchase invoice) it bills; 0 for a free line.
// dwid, djrq and lx repeat the header's party, date and kind.
//
// Save refuses a zero quantity, writes, and then sets the source line's
// invoiced quantity and amount (sub_kpsl, sub_kpje) to the sums over all its
// invoice lines (RefreshInvoiced). A source line must be posted, belong to
// the invoice's party and kind, and may not be invoiced beyond its quantity:
// the checks read the sums after the write, inside the writer's
// transaction, so two clients cannot together bill more than was delivered.
// Delete removes the row and gives the source line its quantity back.
#include "core/entities/Tbase.h"

#include <QDate>
#include <memory>

class Tdbjlsub;

// The columns of KPSUB, in table order.
#define TKPSUB_COLUMNS(X)                                                                                                                  \
    X(Rw, int, AUTOID, Int)                                                                                                                \
    X(Rw, int, FID, Int)                                                                                                                   \
    X(Rw, int, WPID, Int)                                                                                                                  \
    X(Rw, double, KPJE, Num)                                                                                                               \
    X(Rw, double, KPSL, Num)                                                                                                               \
    X(Rw, double, KPDJ, Num)                                                                                                               \
    X(Rw, QString, bz, Str)                                                                                                                \
    X(Rw, double, wpsl, Num)                                                                                                               \
    X(Rw, double, bhsdj, Num)                                                                                                              \
    X(Rw, QString, fdh, Str)                                                                                                               \
    X(Rw, int, fdhid, Int)                                                                                                                 \
    X(Rw, int, fdhsubid, Int)                                                                                                              \
    X(Rw, int, dwid, Int)                                                                                                                  \
    X(Rw, QDate, djrq, Date)                                                                                                               \
    X(Rw, QString, lx, Str)

class TKPSUB : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TKPSUB(Tdm& dm);
    ~TKPSUB() override;

    // The source line of fdhsubid, loaded on first use (and again when
    // fdhsubid changed); not loaded() when there is none.
    Tdbjlsub& Source();
    // sub_kpsl and sub_kpje of the source line := the sums over its invoice
    // lines, written plainly. A free line changes nothing.
    void RefreshInvoiced();

    CS_ENTITY_COLUMNS(TKPSUB_COLUMNS)

protected:
    void beforeSave() override;
    void afterSave() override;
    void afterDelete() override;

private:
    void checkSource();

    std::unique_ptr<Tdbjlsub> source_;
};
