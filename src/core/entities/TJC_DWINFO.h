#pragma once
// jc_dwinfo: customers (kind "K") and suppliers ("G") in one tree by code.
// A party's own code is its parent's code followed by five digits ("00000"
// is the parent of the top level); a party with parties under it is a
// category (dw_SFXJ "*") and is not offered on documents.
//
// Option 22 ("关闭单位联动") is read from Tdm::link(), the copy of the options
// loaded when the program starts: a changed option applies after a restart
// (or tdblink::LoadParameters). While it is off, a new party brings a region
// entry and an item named after it, and a rename is carried into both.
#include "core/entities/Tbase.h"

class TJC_DWINFO : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_DWINFO(Tdm& dm);

    // The own code a new party under `parentCode` receives: one above the
    // highest code below that parent. Codes of parties moved elsewhere stay
    // counted, so an own code is never handed out twice.
    static QString NextCode(Tdm& dm, const QString& parentCode);

    CS_COLUMN(int, ID, 0)
    CS_COLUMN(QString, dw_no, 1)
    // The name, trimmed; an empty name is refused.
    QString dw_mc() const { return str(2); }
    QString loadeddw_mc() const { return loadedStr(2); }
    void setdw_mc(const QString& v);
    CS_COLUMN(QString, dw_lxr, 3)
    CS_COLUMN(QString, dw_lxdh, 4)
    CS_COLUMN(QString, dw_lx, 5)   // "K" customer, "G" supplier
    CS_COLUMN(QString, dw_sjbm, 6) // parent code
    CS_COLUMN(QString, dw_bcbm, 7) // own code
    CS_COLUMN(QString, dw_SFXJ, 8) // "*" for a category
    CS_COLUMN(bool, dw_tyf, 9)
    CS_COLUMN(QString, dw_qjfs, 10)
    CS_COLUMN(QString, dw_khdz, 11)
    CS_COLUMN(QString, dw_czhm, 12)
    CS_COLUMN(QString, dw_sjhm, 13)
    CS_COLUMN(QString, dw_bbfh, 14)
    CS_COLUMN(bool, dw_gkf, 15)
    CS_COLUMN(bool, dw_hsf, 16)
    CS_COLUMN(QString, dw_zjm, 17)
    CS_COLUMN(QString, dw_dygs, 18)

    bool isCategory() const { return dw_SFXJ().trimmed() == QLatin1String("*"); }

protected:
    void beforeSave() override;
    void afterSave() override;
    void beforeDelete() override;
    void afterDelete() override;

private:
    void checkParentHasNoActivity(const QString& parentCode);
    void refreshCategoryFlag(const QString& code);
    void createRegionAndItem();
    void carryRename();
};
