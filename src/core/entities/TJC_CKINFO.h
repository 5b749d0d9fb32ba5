#pragma once
// jc_ckinfo: the warehouses. The number is required and unique among
// warehouses, the name required; a warehouse that documents or orders refer
// to cannot be deleted.
#include "core/entities/Tbase.h"

class TJC_CKINFO : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_CKINFO(Tdm& dm);

    // Number and name are checked when set: an empty value, or a number that
    // another warehouse already has, raises the entity error.
    QString CK_MC() const { return str(0); }
    void setCK_MC(const QString& name);
    QString CK_NO() const { return str(1); }
    QString loadedCK_NO() const { return loadedStr(1); }
    void setCK_NO(const QString& number);
    CS_COLUMN(int, ID, 2)
    CS_COLUMN(QString, CK_BZ, 3)
    CS_COLUMN(int, ck_jsf, 4)
    CS_COLUMN(QString, ck_lx, 5)

protected:
    void beforeSave() override;
    void afterSave() override;
    void beforeDelete() override;
};
