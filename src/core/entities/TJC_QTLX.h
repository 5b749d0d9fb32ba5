#pragma once
// JC_QTLX: the value lists behind pick lists (units, regions, buyers, ...),
// one row per value. The list "收付账户" mirrors the money accounts: saving
// or deleting one of its values creates, renames or deletes the account of
// that name.
#include "core/entities/Tbase.h"

class TJC_QTLX : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit TJC_QTLX(Tdm& dm);

    static const QString kAccountList; // "收付账户"

    CS_COLUMN(int, ID, 0)
    CS_COLUMN(QString, ZDLX, 1)
    CS_COLUMN(QString, SVALUE, 2)

protected:
    void afterSave() override;
    void afterDelete() override;
};
