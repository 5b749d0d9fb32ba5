#pragma once
// jc_dwinfo: customers (kind "K") and suppliers ("G") in one tree by code.
// A party's own code is its parent's code followed by five digits ("00000"
// is the parent of the top level); a party with parties under it is a
// category (dw_SFXJ "*") and is not offered on documents.
//
// Keeping the region list and the item named after a party in step with it
// (option 22) is the party commands' (parties/Parties.h).
#include "core/entities/Tbase.h"

// The columns of jc_dwinfo, in table order.
#define TJC_DWINFO_COLUMNS(X)                                                                                                              \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, QString, dw_no, Str)                                                                                                             \
    X(OwnSetter, QString, dw_mc, Str)                                                                                                      \
    X(Rw, QString, dw_lxr, Str)                                                                                                            \
    X(Rw, QString, dw_lxdh, Str)                                                                                                           \
    X(Rw, QString, dw_lx, Str)   /* "K" customer, "G" supplier */                                                                          \
    X(Rw, QString, dw_sjbm, Str) /* parent code */                                                                                         \
    X(Rw, QString, dw_bcbm, Str) /* own code */                                                                                            \
    X(Rw, QString, dw_SFXJ, Str) /* "*" for a category */                                                                                  \
    X(Rw, bool, dw_tyf, Bit)                                                                                                               \
    X(Rw, QString, dw_qjfs, Str)                                                                                                           \
    X(Rw, QString, dw_khdz, Str)                                                                                                           \
    X(Rw, QString, dw_czhm, Str)                                                                                                           \
    X(Rw, QString, dw_sjhm, Str)                                                                                                           \
    X(Rw, QString, dw_bbfh, Str)                                                                                                           \
    X(Rw, bool, dw_gkf, Bit)                                                                                                               \
    X(Rw, bool, dw_hsf, Bit)                                                                                                               \
    X(Rw, QString, dw_zjm, Str)                                                                                                            \
    X(Rw, QString, dw_dygs, Str)

class TJC_DWINFO : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_DWINFO(Tdm& dm);

    // The own code a new party under `parentCode` receives: one above the
    // highest code below that parent. Codes of parties moved elsewhere stay
    // counted, so an own code is never handed out twice.
    static QString NextCode(Tdm& dm, const QString& parentCode);

    CS_ENTITY_COLUMNS(TJC_DWINFO_COLUMNS)
    // The name, trimmed; an empty name is refused.
    void setdw_mc(const QString& v);

    bool isCategory() const { return dw_SFXJ().trimmed() == QLatin1String("*"); }

protected:
    void beforeSave() override;
    void afterSave() override;
    void beforeDelete() override;
    void afterDelete() override;

private:
    void checkParentHasNoActivity(const QString& parentCode);
    void refreshCategoryFlag(const QString& code);
};
