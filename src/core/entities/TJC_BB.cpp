/*
 * Currency entity over JC_BB: changing a loaded row's code, or deleting the row, raises an error
 * while xs_dd or dbjl still hold the stored code.
 */
#include "core/entities/TJC_BB.h"

#include "core/db/Sql.h"

const cs::TableDef& TJC_BB::Def()
{
    static const cs::TableDef def{QStringLiteral("JC_BB"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_BB::TJC_BB(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_BB::beforeSave()
{
    // Rows not loaded from the table, and saves that keep the code unchanged, skip the usage
    // checks.
    if (!loaded() || BBFH() == loadedBBFH())
        return;
    // Rows that carry the old code would lose their currency.
    const QString old = loadedBBFH();
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from xs_dd where bbfh = ?"), {old}).toInt() > 0)
        RaiseError(QStringLiteral("币别代号已经发生了，故不能更改"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from dbjl where bbfh = ?"), {old}).toInt() > 0)
        RaiseError(QStringLiteral("在业务单据中已经发生了，故不能更改"));
}

void TJC_BB::beforeDelete()
{
    // The stored code decides, whatever the object holds now.
    const QString code = loadedBBFH();
    // xs_dd is checked before dbjl, so its message is the one raised when both tables hold the
    // code.
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from xs_dd where bbfh = ?"), {code}).toInt() > 0)
        RaiseError(QStringLiteral("此币别已经发生了，故不能删除"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from dbjl where bbfh = ?"), {code}).toInt() > 0)
        RaiseError(QStringLiteral("此单据中已经发生了，故不能删除"));
}
