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

// The columns of xs_ddsub, in table order.
#define TXS_DDSUB_COLUMNS(X)                                                                                                               \
    X(Rw, int, AUTOID, Int)                                                                                                                \
    X(Rw, int, SUB_FID, Int)                                                                                                               \
    X(OwnSetter, int, SUB_WPID, Int)                                                                                                       \
    X(Rw, double, SUB_DDSL, Num)                                                                                                           \
    X(Rw, double, SUB_WPDJ, Num)                                                                                                           \
    X(Rw, double, SUB_DDJE, Num)                                                                                                           \
    X(Rw, double, SUB_FHSL, Num)                                                                                                           \
    X(Rw, double, SUB_THSL, Num)                                                                                                           \
    X(Rw, QString, SUB_BZ, Str)                                                                                                            \
    X(Rw, int, sub_flg, Int)                                                                                                               \
    X(Rw, double, sub_jssl, Num)                                                                                                           \
    X(Rw, double, sub_scsl, Num)                                                                                                           \
    X(Rw, double, sub_ylscsl, Num)                                                                                                         \
    X(Rw, bool, sub_mrp, Bit)                                                                                                              \
    X(Rw, double, sub_ddsl1, Num)                                                                                                          \
    X(Rw, int, sub_bomsh, Int)                                                                                                             \
    X(Rw, int, sub_ysf, Int)                                                                                                               \
    X(Rw, QString, sub_xflh, Str)                                                                                                          \
    X(Rw, double, sub_wpsl, Num) /* tax rate in percent */                                                                                 \
    X(Rw, double, sub_wpbhsdj, Num)                                                                                                        \
    X(Rw, QString, sub_ph, Str)                                                                                                            \
    X(Rw, int, sub_dwid, Int)                                                                                                              \
    X(Rw, QDate, sub_djrq, Date)                                                                                                           \
    X(Rw, int, sub_ckid, Int)                                                                                                              \
    X(Rw, QString, sub_bbfh, Str)                                                                                                          \
    X(Rw, double, sub_sjfhsl, Num)                                                                                                         \
    X(Rw, double, sub_sjthsl, Num)                                                                                                         \
    X(Rw, QDate, sub_jhrq, Date)                                                                                                           \
    X(Rw, int, sub_bomid, Int)                                                                                                             \
    X(Rw, QString, sub_cgddzt, Str)                                                                                                        \
    X(Rw, QString, sub_cgrkzt, Str)                                                                                                        \
    X(Rw, int, sub_jlbid, Int)                                                                                                             \
    X(Rw, int, sub_xsddid, Int)                                                                                                            \
    X(Rw, int, sub_xsddsubid, Int)                                                                                                         \
    X(Rw, double, sub_cgrksl, Num)                                                                                                         \
    X(Rw, double, sub_cgddsl, Num)                                                                                                         \
    X(Rw, int, sub_sccgxh, Int)                                                                                                            \
    X(Rw, int, sub_djzt, Int)                                                                                                              \
    X(Rw, double, sub_xh, Num)                                                                                                             \
    X(Rw, double, sub_xh1, Num)                                                                                                            \
    /* Loaded, never written: the pick dialogs' tick and the summaries' work column. */                                                    \
    X(LoadOnly, bool, sub_xz, Bit)                                                                                                         \
    X(LoadOnly, double, sub_sjfs, Num)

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

    CS_ENTITY_COLUMNS(TXS_DDSUB_COLUMNS)
    // Never 0: setting 0 raises "物品编号不能为空" at once.
    void setSUB_WPID(int item);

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
