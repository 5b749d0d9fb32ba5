#include "core/entities/TJC_CKINFO.h"

#include "core/db/Sql.h"

namespace {

const QString kNumberEmpty = QStringLiteral("仓库编号不能为空");
const QString kNameEmpty = QStringLiteral("仓库名称不能为空");

} // namespace

const cs::TableDef& TJC_CKINFO::Def()
{
    static const cs::TableDef def{QStringLiteral("jc_ckinfo"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_CKINFO::TJC_CKINFO(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_CKINFO::setCK_NO(const QString& number)
{
    if (number.trimmed().isEmpty())
        RaiseError(kNumberEmpty);
    // A new warehouse may not take any existing number; a loaded one is only
    // checked when its number changes, so saving it unchanged always works.
    int others = 0;
    if (mode() == 1)
        others = cs::Scalar(dm(), QStringLiteral("select count(*) from jc_ckinfo where CK_NO = ?"), {number}).toInt();
    else if (number != loadedCK_NO())
        others = cs::Scalar(dm(), QStringLiteral("select count(*) from jc_ckinfo where CK_NO = ? and CK_NO <> ?"), {number, loadedCK_NO()})
                     .toInt();
    if (others > 0)
        RaiseError(QStringLiteral("仓库编号：") + number + QStringLiteral(" 重复不能保存"));
    setValue(Column::CK_NO, number);
}

void TJC_CKINFO::setCK_MC(const QString& name)
{
    if (name.trimmed().isEmpty())
        RaiseError(kNameEmpty);
    setValue(Column::CK_MC, name);
}

void TJC_CKINFO::beforeSave()
{
    // A new object whose setters were never called has neither.
    if (CK_NO().trimmed().isEmpty())
        RaiseError(kNumberEmpty);
    if (CK_MC().trimmed().isEmpty())
        RaiseError(kNameEmpty);
}

void TJC_CKINFO::afterSave()
{
    // The setter's check ran before the write; another client may have taken
    // the number since. The writer lock makes this count final.
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from jc_ckinfo where CK_NO = ?"), {CK_NO()}).toInt() > 1)
        RaiseError(QStringLiteral("仓库编号有重复，故不能保存"));
}

void TJC_CKINFO::beforeDelete()
{
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from dbjl where ckid = ?"), {ID()}).toInt() > 0)
        RaiseError(QStringLiteral("已经在单子中发生，做不能删除"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from XS_DD where CKID = ?"), {ID()}).toInt() > 0)
        RaiseError(QStringLiteral("已经在订单中发生了，故不能删除"));
}
