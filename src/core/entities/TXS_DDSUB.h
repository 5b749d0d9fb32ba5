#pragma once
// xs_ddsub: a line of a sales order (sub_flg -1) or purchase order
// (sub_flg 1). SUB_FHSL and SUB_THSL are what all documents delivered (or
// received) and returned against the line, sub_sjfhsl and sub_sjthsl the same
// counting posted documents only.
//
//   outstanding     = SUB_DDSL − SUB_FHSL + SUB_THSL   (open while > 0)
//   net fulfilled   = SUB_FHSL − SUB_THSL
//   sub_jssl        = outstanding, never below 0
//   sub_ddsl1       = the effective ordered quantity: SUB_DDSL while the
//                     order is open; lowered to the net fulfilled quantity
//                     when the order was completed by force; raised to it
//                     when the order was completed by fulfilment.
//
// Every write (Save and the plain Write that the fulfilment and completion
// operations use) derives sub_jssl and sub_ddsl1 from the order's state as
// stored. Save also refuses lines of completed orders and records the line's
// price in the order price history; Delete refuses lines that documents use.
#include "core/entities/Tbase.h"

#include <QDate>
#include <memory>

class TXS_DD;
class TJC_WPINFO;

class TXS_DDSUB : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TXS_DDSUB(Tdm& dm);
    ~TXS_DDSUB() override;

    void Save();
    // Write (Tbase) keeps only the effective and outstanding quantities: no
    // checks, no price history.

    // The order (TXS_DD of SUB_FID) and item (TJC_WPINFO of SUB_WPID), read
    // on first use and again after the key changed; an object that found no
    // row is not loaded().
    TXS_DD& Order();
    TJC_WPINFO& Item();

    double outstanding() const;
    double loadedOutstanding() const;
    double netFulfilled() const;

    CS_COLUMN(int, AUTOID, 0)
    CS_COLUMN(int, SUB_FID, 1)
    // Never 0: setting 0 raises "物品编号不能为空" at once.
    int SUB_WPID() const { return integer(2); }
    int loadedSUB_WPID() const { return loadedValue(2).toInt(); }
    void setSUB_WPID(int item);
    CS_COLUMN(double, SUB_DDSL, 3)
    CS_COLUMN(double, SUB_WPDJ, 4)
    CS_COLUMN(double, SUB_DDJE, 5)
    CS_COLUMN(double, SUB_FHSL, 6)
    CS_COLUMN(double, SUB_THSL, 7)
    CS_COLUMN(QString, SUB_BZ, 8)
    CS_COLUMN(int, sub_flg, 9)
    CS_COLUMN(double, sub_jssl, 10)
    CS_COLUMN(double, sub_scsl, 11)
    CS_COLUMN(double, sub_ylscsl, 12)
    CS_COLUMN(bool, sub_mrp, 13)
    CS_COLUMN(double, sub_ddsl1, 14)
    CS_COLUMN(int, sub_bomsh, 15)
    CS_COLUMN(int, sub_ysf, 16)
    CS_COLUMN(QString, sub_xflh, 17)
    CS_COLUMN(double, sub_wpsl, 18) // tax rate in percent
    CS_COLUMN(double, sub_wpbhsdj, 19)
    CS_COLUMN(QString, sub_ph, 20)
    CS_COLUMN(int, sub_dwid, 21)
    CS_COLUMN(QDate, sub_djrq, 22)
    CS_COLUMN(int, sub_ckid, 23)
    CS_COLUMN(QString, sub_bbfh, 24)
    CS_COLUMN(double, sub_sjfhsl, 25)
    CS_COLUMN(double, sub_sjthsl, 26)
    CS_COLUMN(QDate, sub_jhrq, 27)
    CS_COLUMN(int, sub_bomid, 28)
    CS_COLUMN(QString, sub_cgddzt, 29)
    CS_COLUMN(QString, sub_cgrkzt, 30)
    CS_COLUMN(int, sub_jlbid, 31)
    CS_COLUMN(int, sub_xsddid, 32)
    CS_COLUMN(int, sub_xsddsubid, 33)
    CS_COLUMN(double, sub_cgrksl, 34)
    CS_COLUMN(double, sub_cgddsl, 35)
    CS_COLUMN(int, sub_sccgxh, 36)
    CS_COLUMN(int, sub_djzt, 37)
    CS_COLUMN(double, sub_xh, 38)
    CS_COLUMN(double, sub_xh1, 39)
    // Loaded, never written: the pick dialogs' tick and the summaries' work column.
    CS_COLUMN(bool, sub_xz, 40)
    CS_COLUMN(double, sub_sjfs, 41)

protected:
    void beforeSave() override;
    void afterSave() override;
    void beforeDelete() override;
    void afterDelete() override;

private:
    void refuseOnCompletedOrder();
    void recordPrice();
    void deriveQuantities();
    void roundNumbers();
    // Points the purchase plan row sub_jlbid at this line (or at nothing).
    void linkPlanRow(int orderId, int lineId);

    std::unique_ptr<TXS_DD> order_;
    std::unique_ptr<TJC_WPINFO> item_;
};
