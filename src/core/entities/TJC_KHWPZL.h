#pragma once
// JC_KHWPZL: a dated price agreed with a customer (khlb "K") or a supplier
// ("G") for one item. A party and an item may have many records; the one
// that applies at a date is the latest djrq not after it.
//
// Save fills the price excluding tax from wpdj and the tax rate, and with
// option 21 on marks the record's item (WP_TYF = 1). WriteRow writes the
// values as they are, without those steps (used by the bulk rate change,
// which computes its own price excluding tax).
#include "core/entities/Tbase.h"

#include <QDateTime>
#include <memory>

class TJC_WPINFO;

class TJC_KHWPZL : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_KHWPZL(Tdm& dm);
    ~TJC_KHWPZL() override;

    // Insert or update with none of Save's own steps.
    void WriteRow();

    // The record's item, loaded on first use; nullptr without a valid wpid.
    TJC_WPINFO* Item();

    CS_COLUMN(double, wpdj, 0)    // price including tax, after the rate
    CS_COLUMN(int, wpid, 1)
    CS_COLUMN(int, dwid, 2)
    CS_COLUMN(int, id, 3)
    CS_COLUMN(double, wpsl, 4)    // tax rate in percent
    CS_COLUMN(double, wpbhsdj, 5) // price excluding tax
    CS_COLUMN(QString, khlb, 6)   // "K" customer, "G" supplier
    CS_COLUMN(QDateTime, djrq, 7) // applies from this date on
    CS_COLUMN(QString, xflh, 8)   // the party's own part number
    CS_COLUMN(QString, bz, 9)
    CS_COLUMN(QString, cpzy, 10)
    // Customers: mark-up in percent on zqdj. Suppliers: discount factor (1 = none).
    CS_COLUMN(double, zkl, 11)
    CS_COLUMN(double, zqdj, 12)   // base price before the rate
    CS_COLUMN(QString, ly, 13)    // "手动" or "自动"
    CS_COLUMN(int, djid, 14)      // posted document that wrote it, else 0

protected:
    void beforeSave() override;
    void afterSave() override;

private:
    bool bare_ = false; // WriteRow in progress
    std::unique_ptr<TJC_WPINFO> item_;
};
