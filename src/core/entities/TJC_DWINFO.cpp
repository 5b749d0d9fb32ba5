/*
 * Keeps jc_dwinfo's party tree consistent around each write. Before a save it blanks null texts,
 * checks the name and kind, gives a new party its number and own code, and refreshes its initials.
 * After a save or delete it recomputes the category flag of each parent involved. Deletes are
 * refused while children or usage remain.
 */
#include "core/entities/TJC_DWINFO.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"

namespace {

const QString kTop = QStringLiteral("00000");
const QString kRegion = QStringLiteral("区域");

// A null text would be bound as SQL NULL; rows keep empty texts instead.
void blankNullTexts(Tbase& row)
{
    for (int i = 0; i < row.def().columns.size(); ++i)
        if (row.def().columns[i].type == cs::ColType::Str && row.value(i).toString().isNull())
            row.setValue(i, QStringLiteral(""));
}

} // namespace

const cs::TableDef& TJC_DWINFO::Def()
{
    static const cs::TableDef def{QStringLiteral("jc_dwinfo"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_DWINFO::TJC_DWINFO(Tdm& dm) : Tbase(Def(), dm) {}

void TJC_DWINFO::setdw_mc(const QString& v)
{
    const QString name = v.trimmed();
    if (name.isEmpty())
        RaiseError(QStringLiteral("单位名称不能为空!!!"));
    setValue(Column::dw_mc, name);
}

QString TJC_DWINFO::NextCode(Tdm& dm, const QString& parentCode)
{
    // Every code below a parent starts with the parent's code (the top level
    // with nothing), so the highest code in that range, read from the index
    // on dw_bcbm, carries the highest child number in its next five digits.
    const QString prefix = parentCode == kTop ? QStringLiteral("") : parentCode;
    // The bounds leave out the parent's own code but take in every code of digits that starts with
    // it; when no row is found the result is an empty string.
    const QString highest = cs::Scalar(dm,
                                       QStringLiteral("select dw_bcbm from jc_dwinfo where dw_bcbm > ? and dw_bcbm <= ?"
                                                      " order by dw_bcbm desc limit 1"),
                                       {prefix, prefix + QString(30, QLatin1Char('9'))})
                                .toString();
    // Example: with parent "00001" and highest "0000100003", the digits "00003" give 4, so the
    // result is "0000100004". With no row the digits are empty and read as 0, giving "0000100001".
    // At the top, a highest code of "0000200001" gives "00003".
    return prefix + TWEXTOOL::PadZeros(highest.mid(prefix.size(), 5).toInt() + 1, 5);
}

void TJC_DWINFO::beforeSave()
{
    blankNullTexts(*this);
    if (dw_mc().isEmpty())
        RaiseError(QStringLiteral("单位名称不能为空!!!"));
    if (dw_sjbm().trimmed().isEmpty())
        setdw_sjbm(kTop);
    // A new party with no number gets the highest ID plus one as text, e.g. "58" when the largest
    // ID is 57.
    if (mode() == 1 && dw_no().trimmed().isEmpty())
        setdw_no(cs::Scalar(dm(), QStringLiteral("select coalesce(max(ID), 0) + 1 from jc_dwinfo")).toString());
    if (dw_lx().trimmed().isEmpty())
        RaiseError(QStringLiteral("单位类型必须选择"));
    // This check runs only for a loaded party whose kind changed; any row that names its own code
    // as parent blocks the change.
    if (mode() == 0 && dw_lx().trimmed() != loadeddw_lx().trimmed()
        && cs::Scalar(dm(), QStringLiteral("select count(*) from jc_dwinfo where dw_sjbm = ?"), {dw_bcbm()}).toInt() > 0)
        RaiseError(QStringLiteral("有下代码，单位性质不能修改"));
    if (mode() == 1) {
        if (dw_sjbm() != kTop)
            checkParentHasNoActivity(dw_sjbm());
        // The own code is given only on insert, so this save never changes the code of a party
        // moved to another parent.
        setdw_bcbm(NextCode(dm(), dw_sjbm()));
    }
    setdw_zjm(tool().PinyinInitials(dw_mc()));
}

// A party with invoices, orders or documents never becomes a category.
void TJC_DWINFO::checkParentHasNoActivity(const QString& parentCode)
{
    const QVariant parent
        = cs::Scalar(dm(), QStringLiteral("select ID from jc_dwinfo where dw_bcbm = ? order by ID limit 1"), {parentCode});
    if (!parent.isValid())
        return;
    const QVariantList id{parent.toInt()};
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from KP where dwid = ?"), id).toInt() > 0)
        RaiseError(QStringLiteral("已经在发票管理中发生了，做不能分类"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from XS_DD where dwid = ?"), id).toInt() > 0)
        RaiseError(QStringLiteral("在订单中已经发生，估不能分类"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from dbjl where dwid = ?"), id).toInt() > 0)
        RaiseError(QStringLiteral("在单据中已经发生，估不能分类"));
}

void TJC_DWINFO::refreshCategoryFlag(const QString& code)
{
    if (code == kTop || code.isEmpty())
        return;
    // The flag follows the current children: it is "*" if any party names this code as parent, and
    // empty otherwise.
    const bool hasChildren = cs::Scalar(dm(), QStringLiteral("select 1 from jc_dwinfo where dw_sjbm = ? limit 1"), {code}).isValid();
    cs::Exec(dm(), QStringLiteral("update jc_dwinfo set dw_SFXJ = ? where dw_bcbm = ?"),
             {hasChildren ? QStringLiteral("*") : QStringLiteral(""), code});
}

void TJC_DWINFO::afterSave()
{
    // Runs after the write, so the saved row already counts as a child of its parent.
    refreshCategoryFlag(dw_sjbm());
    // A pasted party leaves its old parent; that one may be a category no more.
    if (mode() == 0 && loadeddw_sjbm() != dw_sjbm())
        refreshCategoryFlag(loadeddw_sjbm());
    // The count includes the saved row, so a count above one means another party has the same
    // name.
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from jc_dwinfo where dw_mc = ?"), {dw_mc()}).toInt() > 1)
        RaiseError(QStringLiteral("单位名称有重复，估不能保存"));
}

void TJC_DWINFO::beforeDelete()
{
    const QVariantList id{ID()};
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from jc_dwinfo where dw_sjbm = ?"), {dw_bcbm()}).toInt() > 0)
        RaiseError(QStringLiteral("有下级节点，故不能删除!!!"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from KP where dwid = ?"), id).toInt() > 0)
        RaiseError(QStringLiteral("在开票单中已经有发生，估不能删除"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from XS_DD where dwid = ?"), id).toInt() > 0)
        RaiseError(QStringLiteral("销售订单中已经有发生，估不能删除"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from JC_KHWPZL where dwid = ?"), id).toInt() > 0)
        RaiseError(QStringLiteral("在客户物料价格表中,已经有发生"));
    // Runs only after every check has passed, and removes the region entry named after the stored
    // name.
    cs::Exec(dm(), QStringLiteral("delete from JC_QTLX where SVALUE = ? and ZDLX = ?"), {loadeddw_mc(), kRegion});
}

// Uses the stored parent, so that parent loses its flag when this was its last child.
void TJC_DWINFO::afterDelete() { refreshCategoryFlag(loadeddw_sjbm()); }
