#pragma once
// jc_wpinfo: items and their categories in one tree by code. An item's own
// code WP_CCBM is its parent's code WP_SJBM followed by five digits ("00000"
// is the parent of the top level, whose codes are the five digits alone). A
// node with sub-items is a category (WP_SFXJ "*", WP_XJCS sub-items) and is
// never picked on documents.
#include "core/entities/Tbase.h"

#include <memory>

class TJC_WPINFO : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_WPINFO(Tdm& dm); // a new item: product flag on
    ~TJC_WPINFO() override;

    // Tree codes under `parentCode`: one above the highest code there (Save),
    // and the lowest number not taken by any item (MoveTo within a node).
    static QString NextCode(Tdm& dm, const QString& parentCode);
    static QString FirstFreeCode(Tdm& dm, const QString& parentCode);
    // The mnemonic of a name, as wide as wp_zjm holds.
    static QString Mnemonic(TWEXTOOL& tool, const QString& name);

    // The item whose own code is this item's parent code, loaded on first
    // use; nullptr at the top level or when no such item exists.
    TJC_WPINFO* parentItem();

    // Moves the item under the node `parentCode` with a new code; its direct
    // sub-items follow under the new code. Items whose sub-items are
    // categories are refused. The object is loaded again afterwards.
    void MoveTo(const QString& parentCode);

    // For documents written without item codes: the object carries name,
    // model, unit and, in wp_qy, the party's name. It takes the item with the
    // same name, model and region, or a new one created under the category
    // named after the party (created at the top level when missing).
    void FindOrCreateByName();

    CS_COLUMN(bool, WP_ISCPF, 0)
    CS_COLUMN(QString, WP_BZ, 1)
    CS_COLUMN(double, WP_RGFY, 2)
    CS_COLUMN(double, WP_CBJG, 3)
    CS_COLUMN(QString, WP_SFXJ, 4)
    CS_COLUMN(bool, WP_TYF, 5)
    CS_COLUMN(double, WP_LSJG, 6)
    CS_COLUMN(int, WP_XJCS, 7)
    CS_COLUMN(int, WP_CS, 8)
    CS_COLUMN(QString, WP_SJBM, 9)
    CS_COLUMN(QString, WP_CCBM, 10)
    CS_COLUMN(QString, WP_JLDW, 11)
    CS_COLUMN(QString, WP_GG, 12)
    CS_COLUMN(QString, WP_XH, 13)
    // The name, trimmed; an empty name is refused.
    QString WP_MC() const { return str(14); }
    QString loadedWP_MC() const { return loadedStr(14); }
    void setWP_MC(const QString& v);
    CS_COLUMN(QString, WP_NO, 15)
    CS_COLUMN(int, ID, 16)
    CS_COLUMN(double, wp_fdbl, 17)
    CS_COLUMN(QString, wp_cpbz, 18)
    CS_COLUMN(double, wp_cgdj, 19)
    CS_COLUMN(int, wp_dwid, 20)
    CS_COLUMN(int, wp_ckid, 21)
    CS_COLUMN(double, wp_xx1, 22)
    CS_COLUMN(double, wp_xx2, 23)
    CS_COLUMN(bool, wp_chk, 24)
    CS_COLUMN(QString, wp_sx, 25) // "外购件" or "自制件"
    CS_COLUMN(QString, wp_hwh, 26)
    CS_COLUMN(QString, wp_cpzy, 27)
    CS_COLUMN(QString, wp_lx, 28)
    CS_COLUMN(int, wp_zzjlb, 29)
    CS_COLUMN(QString, wp_cbhx, 30)
    CS_COLUMN(int, wp_cgzq, 31)
    CS_COLUMN(QString, wp_qy, 32)
    CS_COLUMN(QString, wp_cgy, 33)
    CS_COLUMN(QString, wp_zjm, 34)
    CS_COLUMN(QString, wp_cplb, 35)
    CS_COLUMN(double, wp_aqkc, 36)
    // Shown by the screens, never written by the entity.
    CS_COLUMN(QString, WP_WBM, 37)
    CS_COLUMN(double, wp_sl, 38)

    // The cost price the item is issued at now: its set cost valid at `date`
    // for the cost method "设定成本", else the moving average over all its
    // posted lines in the warehouse (all warehouses for 0 or less).
    double CurrentCost(int warehouseId, const QDate& date);

    bool isCategory() const { return WP_SFXJ().trimmed() == QLatin1String("*"); }

protected:
    void beforeSave() override;
    void afterSave() override;
    void beforeDelete() override;

private:
    // New items and items given another parent get a code under it.
    bool placedAnew() const { return mode() == 1 || WP_SJBM() != loadedWP_SJBM(); }
    void updateParentMarks();
    void keepStockLimits();

    std::unique_ptr<TJC_WPINFO> parent_;
};
