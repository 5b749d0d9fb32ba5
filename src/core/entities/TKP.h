#pragma once
// kp: the header of an invoice, sales (lx "X", to a customer) or purchase
// (lx "C", from a supplier). Its lines are TKPSUB rows of kpsub.
//
// An invoice has no approval state: it counts in the invoice ledger from its
// first save until it is deleted; the invoice commands (trade/InvoiceCommands.h)
// write and remove its ledger rows. Delete removes the lines (each giving its
// source line its invoiced quantity back) and the header.
#include "core/entities/Tbase.h"

#include <QDate>
#include <memory>
#include <vector>

class TKPSUB;

// The columns of KP, in table order.
#define TKP_COLUMNS(X)                                                                                                                     \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(OwnSetter, int, DWID, Int)                                                                                                           \
    X(OwnSetter, QDate, KPRQ, Date)                                                                                                        \
    X(Rw, double, KPJE, Num)                                                                                                               \
    X(Rw, QString, BZ, Str)                                                                                                                \
    /* Written back as loaded: no screen sets it. */                                                                                       \
    X(Rw, int, SH, Int)                                                                                                                    \
    X(Rw, QString, lx, Str)                                                                                                                \
    X(Rw, QString, djbh, Str)

class TKP : public Tbase {
public:
    static const QString& SalesKind();    // "X"
    static const QString& PurchaseKind(); // "C"

    static const cs::TableDef& Def();
    explicit TKP(Tdm& dm);
    ~TKP() override;

    // The lines in key order (the grid order they were saved in).
    std::vector<std::unique_ptr<TKPSUB>> LoadLines();
    void DeleteLines();

    bool isSales() const { return lx() != PurchaseKind(); }

    CS_ENTITY_COLUMNS(TKP_COLUMNS)
    // Never 0: setting 0 raises "单位名称不能为空!!!" at once.
    void setDWID(int party);
    // Never empty: setting the null date raises "开票日期不能为空!!!" at once.
    void setKPRQ(const QDate& d);

protected:
    void beforeSave() override;
    void beforeDelete() override;
};
