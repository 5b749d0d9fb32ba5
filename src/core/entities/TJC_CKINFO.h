#pragma once
// jc_ckinfo: the warehouses. The number is required and unique among
// warehouses, the name required; a warehouse that documents or orders refer
// to cannot be deleted.
#include "core/entities/Tbase.h"

// The columns of jc_ckinfo, in table order.
#define TJC_CKINFO_COLUMNS(X)                                                                                                              \
    X(OwnSetter, QString, CK_MC, Str)                                                                                                      \
    X(OwnSetter, QString, CK_NO, Str)                                                                                                      \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, QString, CK_BZ, Str)                                                                                                             \
    X(Rw, int, ck_jsf, Bit)                                                                                                                \
    X(Rw, QString, ck_lx, Str)

class TJC_CKINFO : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_CKINFO(Tdm& dm);

    CS_ENTITY_COLUMNS(TJC_CKINFO_COLUMNS)
    // Number and name are checked when set: an empty value, or a number that
    // another warehouse already has, raises the entity error.
    void setCK_MC(const QString& name);
    void setCK_NO(const QString& number);

protected:
    void beforeSave() override;
    void afterSave() override;
    void beforeDelete() override;
};
