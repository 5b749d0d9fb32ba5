#pragma once
// jc_wpinfo: items and their categories in one tree by code. An item's own
// code WP_CCBM is its parent's code WP_SJBM followed by five digits ("00000"
// is the parent of the top level, whose codes are the five digits alone). A
// node with sub-items is a category (WP_SFXJ "*", WP_XJCS sub-items) and is
// never picked on documents.
#include "core/entities/Tbase.h"

#include <memory>

// The columns of jc_wpinfo, in table order.
#define TJC_WPINFO_COLUMNS(X)                                                                                                              \
    X(Rw, bool, WP_ISCPF, Bit)                                                                                                             \
    X(Rw, QString, WP_BZ, Str)                                                                                                             \
    X(Rw, double, WP_RGFY, Num)                                                                                                            \
    X(Rw, double, WP_CBJG, Num)                                                                                                            \
    X(Rw, QString, WP_SFXJ, Str)                                                                                                           \
    X(Rw, bool, WP_TYF, Bit)                                                                                                               \
    X(Rw, double, WP_LSJG, Num)                                                                                                            \
    X(Rw, int, WP_XJCS, Int)                                                                                                               \
    X(Rw, int, WP_CS, Int)                                                                                                                 \
    X(Rw, QString, WP_SJBM, Str)                                                                                                           \
    X(Rw, QString, WP_CCBM, Str)                                                                                                           \
    X(Rw, QString, WP_JLDW, Str)                                                                                                           \
    X(Rw, QString, WP_GG, Str)                                                                                                             \
    X(Rw, QString, WP_XH, Str)                                                                                                             \
    X(OwnSetter, QString, WP_MC, Str)                                                                                                      \
    X(Rw, QString, WP_NO, Str)                                                                                                             \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, double, wp_fdbl, Num)                                                                                                            \
    X(Rw, QString, wp_cpbz, Str)                                                                                                           \
    X(Rw, double, wp_cgdj, Num)                                                                                                            \
    X(Rw, int, wp_dwid, Int)                                                                                                               \
    X(Rw, int, wp_ckid, Int)                                                                                                               \
    X(Rw, double, wp_xx1, Num)                                                                                                             \
    X(Rw, double, wp_xx2, Num)                                                                                                             \
    X(Rw, bool, wp_chk, Bit)                                                                                                               \
    X(Rw, QString, wp_sx, Str) /* "外购件" or "自制件" */                                                                            \
    X(Rw, QString, wp_hwh, Str)                                                                                                            \
    X(Rw, QString, wp_cpzy, Str)                                                                                                           \
    X(Rw, QString, wp_lx, Str)                                                                                                             \
    X(Rw, int, wp_zzjlb, Int)                                                                                                              \
    X(Rw, QString, wp_cbhx, Str)                                                                                                           \
    X(Rw, int, wp_cgzq, Int)                                                                                                               \
    X(Rw, QString, wp_qy, Str)                                                                                                             \
    X(Rw, QString, wp_cgy, Str)                                                                                                            \
    X(Rw, QString, wp_zjm, Str)                                                                                                            \
    X(Rw, QString, wp_cplb, Str)                                                                                                           \
    X(Rw, double, wp_aqkc, Num)                                                                                                            \
    /* Shown by the screens, never written by the entity. */                                                                               \
    X(LoadOnly, QString, WP_WBM, Str)                                                                                                      \
    X(LoadOnly, double, wp_sl, Num)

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
    static QString Mnemonic(Tdm& dm, const QString& name);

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

    CS_ENTITY_COLUMNS(TJC_WPINFO_COLUMNS)
    // The name, trimmed; an empty name is refused.
    void setWP_MC(const QString& v);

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
