#pragma once
// JC_QTLX: the value lists behind pick lists (units, regions, buyers, ...),
// one row per value. The list "收付账户" mirrors the money accounts: saving
// or deleting one of its values creates, renames or deletes the account of
// that name.
#include "core/entities/Tbase.h"

// The columns of JC_QTLX, in table order.
#define TJC_QTLX_COLUMNS(X)                                                                                                                \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, QString, ZDLX, Str)                                                                                                              \
    X(Rw, QString, SVALUE, Str)

class TJC_QTLX : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_QTLX(Tdm& dm);

    static const QString kAccountList; // "收付账户"

    CS_ENTITY_COLUMNS(TJC_QTLX_COLUMNS)

protected:
    void afterSave() override;
    void afterDelete() override;
};
