#pragma once
// xs_dd: the header of a sales order (djlx 1, from a customer) or purchase
// order (djlx 2, to a supplier). Its lines are TXS_DDSUB rows of xs_ddsub.
//
// States: shzt 1 approved (only approved orders can be picked by deliveries
// and receipts); DJZT 1 completed, with wcbz "正常完成" when fulfilment closed
// every line or "强制完成" when completed by force; sjdjzt is the completion
// state counting posted documents only.
//
// Save checks the header and writes it; Write is the plain insert or update
// that approval, completion and fulfilment use. Delete refuses completed,
// approved and planned orders, then removes the lines (each through its own
// Delete), the order's price history and the order.
#include "core/entities/Tbase.h"

#include <QDate>
#include <memory>
#include <vector>

class TXS_DDSUB;

// The columns of xs_dd, in table order.
#define TXS_DD_COLUMNS(X)                                                                                                                  \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, int, DWID, Int)                                                                                                                  \
    X(OwnSetter, QDate, DJRQ, Date)                                                                                                        \
    X(Rw, int, DJZT, Int)                                                                                                                  \
    X(Rw, QString, ZDR, Str)                                                                                                               \
    X(Rw, QString, SHR, Str)                                                                                                               \
    X(Rw, QString, BZ, Str)                                                                                                                \
    X(Rw, QString, DJBH, Str)                                                                                                              \
    X(Rw, int, CKID, Int)                                                                                                                  \
    X(Rw, QString, wcbz, Str)                                                                                                              \
    X(Rw, int, djlx, Int)                                                                                                                  \
    X(Rw, QDate, jhrq, Date)                                                                                                               \
    X(Rw, int, bomsh, Int)                                                                                                                 \
    X(Rw, QString, khddh, Str)                                                                                                             \
    X(Rw, int, rkzt, Int)                                                                                                                  \
    X(Rw, int, shzt, Int)                                                                                                                  \
    X(Rw, QString, bbfh, Str)                                                                                                              \
    X(Rw, int, sjdjzt, Int)                                                                                                                \
    X(Rw, int, xsddid, Int)                                                                                                                \
    X(Rw, QString, ztsm, Str)                                                                                                              \
    X(Rw, QString, ddsm, Str)                                                                                                              \
    X(Rw, QString, rksm, Str)                                                                                                              \
    /* The order list's selection tick: loaded, never written. */                                                                          \
    X(LoadOnly, bool, chk, Bit)

class TXS_DD : public Tbase {
public:
    static constexpr int kSalesOrder = 1;
    static constexpr int kPurchaseOrder = 2;
    static const QString& ForcedRemark();    // "强制完成"
    static const QString& FulfilledRemark(); // "正常完成"

    static const cs::TableDef& Def();
    explicit TXS_DD(Tdm& dm);
    ~TXS_DD() override;

    // Does nothing for an object that is neither new nor loaded (a failed
    // LoadById), so an order deleted meanwhile is not written again.
    void Save();
    // Write (Tbase) skips the checks.
    // Write, then every line again, so that the lines' effective and
    // outstanding quantities follow a changed completion state.
    void WriteWithLines();

    // Each refusal raises "错误:" + its text; the caller's transaction undoes
    // whatever was written before it. (Approval is the order commands',
    // trade/OrderCommands.h.)
    void ForceComplete();
    void CancelCompletion();

    // The lines in key order; a header not yet written has none.
    std::vector<std::unique_ptr<TXS_DDSUB>> LoadLines();
    // Removes the order's rows of the order price history (they are recorded
    // anew when the lines are saved again).
    void DeletePriceHistory();

    bool isSalesOrder() const { return djlx() == kSalesOrder; }
    bool isPurchaseOrder() const { return djlx() == kPurchaseOrder; }

    CS_ENTITY_COLUMNS(TXS_DD_COLUMNS)
    // Never empty: setting the null date raises "登记日期不能为空!!!" at once.
    void setDJRQ(const QDate& d);

protected:
    void beforeSave() override;
    void beforeDelete() override;

private:
    void checkHeader();
    void checkDelete();
};
