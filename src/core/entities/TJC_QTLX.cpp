#include "core/entities/TJC_QTLX.h"

#include "core/db/Sql.h"
#include "core/entities/TJC_ZKINFO.h"

const QString TJC_QTLX::kAccountList = QStringLiteral("收付账户");

namespace {

// The first account of this name, 0 when there is none.
int accountNamed(Tdm& dm, const QString& name)
{
    return cs::Scalar(dm, QStringLiteral("select min(ID) from jc_zkinfo where zk_mc = ?"), {name}).toInt();
}

// Names (or renames) an account; every account made from the list is a bank account ("Y").
void writeAccount(Tdm& dm, int id, const QString& name)
{
    TJC_ZKINFO account(dm);
    if (id > 0)
        account.LoadById(id);
    account.setzk_mc(name);
    account.setzk_lx(QStringLiteral("Y"));
    account.Save();
}

} // namespace

const cs::TableDef& TJC_QTLX::Def()
{
    static const cs::TableDef def{QStringLiteral("JC_QTLX"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_QTLX::TJC_QTLX(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_QTLX::afterSave()
{
    if (ZDLX() != kAccountList)
        return;
    if (mode() == 1)
        writeAccount(dm(), 0, SVALUE());
    else if (SVALUE() != loadedSVALUE())
        writeAccount(dm(), accountNamed(dm(), loadedSVALUE()), SVALUE()); // renamed, or made when missing
}

void TJC_QTLX::afterDelete()
{
    if (!loaded() || loadedZDLX() != kAccountList)
        return;
    const int id = accountNamed(dm(), loadedSVALUE());
    if (id == 0)
        return;
    // The account's own checks apply: one that documents use stops the delete.
    TJC_ZKINFO account(dm());
    account.LoadById(id);
    account.Delete();
}
