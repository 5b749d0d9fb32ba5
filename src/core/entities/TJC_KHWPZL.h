#pragma once
// JC_KHWPZL: a dated price agreed with a customer (khlb "K") or a supplier
// ("G") for one item. A party and an item may have many records; the one
// that applies at a date is the latest djrq not after it.
//
// Save fills the price excluding tax from wpdj and the tax rate (the writers
// save through StorePriceRecord, inventory/PriceRecords.h, which also marks
// the item). WriteRow writes the values as they are, without that step (used
// by the bulk rate change, which computes its own price excluding tax).
#include "core/entities/Tbase.h"

#include <QDateTime>
#include <memory>

class TJC_WPINFO;

// The columns of JC_KHWPZL, in table order.
#define TJC_KHWPZL_COLUMNS(X)                                                                                                              \
    X(Rw, double, wpdj, Num) /* price including tax, after the rate */                                                                     \
    X(Rw, int, wpid, Int)                                                                                                                  \
    X(Rw, int, dwid, Int)                                                                                                                  \
    X(Rw, int, id, Int)                                                                                                                    \
    X(Rw, double, wpsl, Num)         /* tax rate in percent */                                                                             \
    X(Rw, double, wpbhsdj, Num)      /* price excluding tax */                                                                             \
    X(Rw, QString, khlb, Str)        /* "K" customer, "G" supplier */                                                                      \
    X(Rw, QDateTime, djrq, DateTime) /* applies from this date on */                                                                       \
    X(Rw, QString, xflh, Str)        /* the party's own part number */                                                                     \
    X(Rw, QString, bz, Str)                                                                                                                \
    X(Rw, QString, cpzy, Str)                                                                                                              \
    /* Customers: mark-up in percent on zqdj. Suppliers: discount factor (1 = none). */                                                    \
    X(Rw, double, zkl, Num)                                                                                                                \
    X(Rw, double, zqdj, Num) /* base price before the rate */                                                                              \
    X(Rw, QString, ly, Str)  /* "手动" or "自动" */                                                                                    \
    X(Rw, int, djid, Int)    /* posted document that wrote it, else 0 */

class TJC_KHWPZL : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_KHWPZL(Tdm& dm);
    ~TJC_KHWPZL() override;

    // Insert or update with none of Save's own steps.
    void WriteRow();

    // The record's item, loaded on first use; nullptr without a valid wpid.
    TJC_WPINFO* Item();

    CS_ENTITY_COLUMNS(TJC_KHWPZL_COLUMNS)

protected:
    void beforeSave() override;

private:
    bool bare_ = false; // WriteRow in progress
    std::unique_ptr<TJC_WPINFO> item_;
};
