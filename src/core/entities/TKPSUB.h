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

    CS_COLUMN(int, AUTOID, 0)
    CS_COLUMN(int, FID, 1)
    CS_COLUMN(int, WPID, 2)
    CS_COLUMN(double, KPJE, 3)
    CS_COLUMN(double, KPSL, 4)
    CS_COLUMN(double, KPDJ, 5)
    CS_COLUMN(QString, bz, 6)
    CS_COLUMN(double, wpsl, 7)
    CS_COLUMN(double, bhsdj, 8)
    CS_COLUMN(QString, fdh, 9)
    CS_COLUMN(int, fdhid, 10)
    CS_COLUMN(int, fdhsubid, 11)
    CS_COLUMN(int, dwid, 12)
    CS_COLUMN(QDate, djrq, 13)
    CS_COLUMN(QString, lx, 14)

protected:
    void beforeSave() override;
    void afterSave() override;
    void afterDelete() override;

private:
    void checkSource();

    std::unique_ptr<Tdbjlsub> source_;
};
