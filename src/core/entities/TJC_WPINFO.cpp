/*
 * Keeps items and categories of jc_wpinfo in one tree of codes, checking rows before save and
 * delete and updating related tables after save. beforeSave fills defaults, refuses some changes
 * of wp_sx, gives an item placed under a new node a code from NextCode and sets its depth from the
 * code length. afterSave adds the unit, region and buyer to the value lists, recounts the parent's
 * sub-items and writes the stock limits to TJC_KCSX. MoveTo and FindOrCreateByName run their saves
 * under one TransactionGuard and reload the object at the end. parentItem caches the parent in
 * parent_ and replaces it once WP_SJBM no longer matches that parent's code.
 */
#include "core/entities/TJC_WPINFO.h"

#include "core/db/CountIfTable.h"
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_KCSX.h"
#include "core/entities/ValueLists.h"

#include <QSet>

namespace {

// The parent code of top-level items; codePrefix turns it into an empty prefix.
const QString kTop = QStringLiteral("00000");
const QString kBought = QStringLiteral("外购件");
const QString kMade = QStringLiteral("自制件");

// A null text would be bound as SQL NULL; rows keep empty texts instead.
void blankNullTexts(Tbase& row)
{
    // Walks every column by index and changes only Str columns whose text is null, so an unset
    // WP_BZ is written as empty text.
    for (int i = 0; i < row.def().columns.size(); ++i)
        if (row.def().columns[i].type == cs::ColType::Str && row.value(i).toString().isNull())
            row.setValue(i, QStringLiteral(""));
}

QString codePrefix(const QString& parentCode) { return parentCode == kTop ? QStringLiteral("") : parentCode; }

// coalesce makes an empty table give 1. The result is used as the text of WP_NO, not as the row
// key.
int nextItemId(Tdm& dm) { return cs::Scalar(dm, QStringLiteral("select coalesce(max(ID), 0) + 1 from jc_wpinfo")).toInt(); }

} // namespace

const cs::TableDef& TJC_WPINFO::Def()
{
    static const cs::TableDef def{QStringLiteral("jc_wpinfo"), QStringLiteral("ID"), cs::KeyKind::MaxPlusOne, Columns()};
    return def;
}

TJC_WPINFO::TJC_WPINFO(Tdm& dm) : Tbase(Def(), dm) { setWP_ISCPF(true); }

TJC_WPINFO::~TJC_WPINFO() = default;

void TJC_WPINFO::setWP_MC(const QString& v)
{
    // The stored name is trimmed, so "  bolt " is saved as "bolt"; a name of only spaces raises
    // before any value changes.
    const QString name = v.trimmed();
    if (name.isEmpty())
        RaiseError(QStringLiteral("物品名称为空,故不能保存!!!"));
    setValue(Column::WP_MC, name);
}

QString TJC_WPINFO::NextCode(Tdm& dm, const QString& parentCode)
{
    // Every code below a node starts with the node's code (the top level
    // with nothing), so the highest code in that range, read from the index
    // on WP_CCBM, carries the highest child number in its next five digits.
    const QString prefix = codePrefix(parentCode);
    // The range, above the prefix and up to the prefix followed by 30 nines, compared as text,
    // holds every code below the node at any depth. With no match the result is invalid, its text
    // is empty, and the number read is 0, giving 00001.
    const QString highest = cs::Scalar(dm,
                                       QStringLiteral("select WP_CCBM from jc_wpinfo where WP_CCBM > ? and WP_CCBM <= ?"
                                                      " order by WP_CCBM desc limit 1"),
                                       {prefix, prefix + QString(30, QLatin1Char('9'))})
                                .toString();
    // Under "00012" with highest code "000120000700003", mid(5, 5) is "00007", so the result is
    // "0001200008". A deeper code carries the same five digits as its ancestor at this level.
    return prefix + TWEXTOOL::PadZeros(highest.mid(prefix.size(), 5).toInt() + 1, 5);
}

QString TJC_WPINFO::FirstFreeCode(Tdm& dm, const QString& parentCode)
{
    // Tries the numbers 1 to 99999 in order, a batch of codes per look-up.
    const QString prefix = codePrefix(parentCode);
    // Each pass checks up to 100 candidates: first = 1 covers 00001 to 00100, and the last pass,
    // from 99901, stops at 99999.
    constexpr int kBatch = 100;
    for (int first = 1; first <= 99999; first += kBatch) {
        QVariantList codes;
        for (int n = first; n < first + kBatch && n <= 99999; ++n)
            codes << prefix + TWEXTOOL::PadZeros(n, 5);
        QSqlQuery q(dm.adoc);
        q.setForwardOnly(true);
        // One placeholder per candidate: the repeated "?," loses its trailing comma through
        // chopped(1).
        cs::Exec(q,
                 QStringLiteral("select WP_CCBM from jc_wpinfo where WP_CCBM in (%1)")
                     .arg(QStringLiteral("?,").repeated(codes.size()).chopped(1)),
                 codes);
        QSet<QString> taken;
        while (q.next())
            taken.insert(q.value(0).toString());
        // Candidates are tried in ascending order, so the lowest code absent from the table is
        // returned.
        for (const QVariant& c : codes)
            if (!taken.contains(c.toString()))
                return c.toString();
    }
    // Reached only when all 99999 numbers under the node are taken.
    return NextCode(dm, parentCode);
}

QString TJC_WPINFO::Mnemonic(Tdm& dm, const QString& name) { return TWEXTOOL(dm).PinyinInitials(name).left(40); }

TJC_WPINFO* TJC_WPINFO::parentItem()
{
    const QString code = WP_SJBM();
    if (code.isEmpty() || code == kTop)
        return nullptr;
    // The cache is kept only while its code equals WP_SJBM; a changed WP_SJBM makes a new object,
    // so the next lookup follows the change.
    if (!parent_ || parent_->WP_CCBM() != code) {
        parent_ = std::make_unique<TJC_WPINFO>(dm());
        // With several rows sharing the code, the lowest ID wins. A missing row or failed load
        // clears the cache and returns nullptr.
        const QVariant id = cs::Scalar(dm(), QStringLiteral("select ID from jc_wpinfo where WP_CCBM = ? order by ID limit 1"), {code});
        if (!id.isValid() || !parent_->LoadById(id)) {
            parent_.reset();
            return nullptr;
        }
    }
    return parent_.get();
}

void TJC_WPINFO::beforeSave()
{
    // Runs first so the checks below see empty text instead of null.
    blankNullTexts(*this);
    if (WP_MC().isEmpty())
        RaiseError(QStringLiteral("物品名称为空,故不能保存!!!"));
    // A blank parent code means the top level, stored as "00000".
    if (WP_SJBM().trimmed().isEmpty())
        setWP_SJBM(kTop);
    // Looked up after WP_SJBM is defaulted; a top-level item gets nullptr and inherits no region.
    TJC_WPINFO* parent = parentItem();
    if (parent && wp_qy().isEmpty())
        setwp_qy(parent->wp_qy());
    if (wp_cbhx().trimmed().isEmpty())
        setwp_cbhx(QStringLiteral("移动加权平均法"));
    if (wp_sx().trimmed().isEmpty())
        RaiseError(QStringLiteral("物品属性不能为空!!!"));
    // In mode 0, an item that is the product (zwpid) of BOM rows must stay 自制件.
    if (mode() == 0 && wp_sx().trimmed() != kMade && cs::CountIfTable(dm(), QStringLiteral("BOM"), QStringLiteral("zwpid = ?"), {ID()}) > 0)
        RaiseError(QStringLiteral("有BOM清单的，不能改变物料属性"));
    // Comes after WP_SJBM is final, so the code is taken under the node the item is saved to; an
    // item that keeps its parent keeps its code.
    if (placedAnew())
        setWP_CCBM(NextCode(dm(), WP_SJBM()));
    // Depth from the code length: "0001200008" has 10 characters, so WP_CS is 2.
    setWP_CS(WP_CCBM().size() / 5);
    // Saving under a parent that already has JC_WPZC rows as composed item is refused.
    if (parent && cs::Scalar(dm(), QStringLiteral("select count(*) from JC_WPZC where wpzid = ?"), {parent->ID()}).toInt() > 0)
        RaiseError(QStringLiteral("已经有生产模板的数据了，故不能删除!!!"));
    if (mode() == 0 && wp_sx().trimmed() != kMade
        && cs::CountIfTable(dm(), QStringLiteral("XSDDBOM"), QStringLiteral("zwpid = ?"), {ID()}) > 0)
        RaiseError(QStringLiteral("有下级目录的必须是自制件!!!"));
    // The mnemonic is rebuilt from the name on every save.
    setwp_zjm(Mnemonic(dm(), WP_MC()));
}

void TJC_WPINFO::afterSave()
{
    cs::AddValueIfMissing(dm(), QStringLiteral("计量单位"), WP_JLDW());
    cs::AddValueIfMissing(dm(), QStringLiteral("区域"), wp_qy());
    cs::AddValueIfMissing(dm(), QStringLiteral("采购员"), wp_cgy());
    // Only a new item or one given another parent recounts its parent.
    if (placedAnew())
        updateParentMarks();
    // Runs after the row is written, so this row counts too: a count above 1 means another row has
    // the same WP_NO.
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from jc_wpinfo where WP_NO = ?"), {WP_NO()}).toInt() > 1)
        RaiseError(QStringLiteral("物品编号有重复，估不能保存!!!"));
    // Runs on every save, whether or not the item moved.
    keepStockLimits();
}

// The node the item was placed under counts its sub-items and is a category.
void TJC_WPINFO::updateParentMarks()
{
    TJC_WPINFO* parent = parentItem();
    if (!parent)
        return;
    // Counts the parent's direct sub-items; this item is already written, so it is included.
    const int children = cs::Scalar(dm(), QStringLiteral("select count(*) from jc_wpinfo where WP_SJBM = ?"), {WP_SJBM()}).toInt();
    // A parent that is the product of BOM rows cannot be turned into a category.
    if (children > 0 && cs::CountIfTable(dm(), QStringLiteral("BOM"), QStringLiteral("zwpid = ?"), {parent->ID()}) > 0)
        RaiseError(QStringLiteral("已经有发生的物料清单，故不能再此分类"));
    // Updates every row holding the parent's code: 3 sub-items give WP_XJCS 3 and WP_SFXJ "*".
    cs::Exec(dm(), QStringLiteral("update jc_wpinfo set WP_XJCS = ?, WP_SFXJ = ? where WP_CCBM = ?"),
             {children, children > 0 ? QStringLiteral("*") : QStringLiteral(""), WP_SJBM()});
}

// One stock-limit row of (item, default warehouse) mirrors wp_xx1/wp_xx2.
void TJC_WPINFO::keepStockLimits()
{
    TJC_KCSX limits(dm());
    // A result of 0 leaves a new TJC_KCSX to be inserted; otherwise the existing row for (item,
    // default warehouse) is loaded and overwritten.
    if (const int autoid = TJC_KCSX::FindRow(dm(), ID(), wp_ckid()))
        limits.LoadById(autoid);
    limits.setWPID(ID());
    limits.setCKID(wp_ckid());
    limits.setXX1(wp_xx1());
    limits.setXX2(wp_xx2());
    limits.Save();
}

void TJC_WPINFO::beforeDelete()
{
    const QVariantList id{ID()};
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from JC_KHWPZL where wpid = ?"), id).toInt() > 0)
        RaiseError(QStringLiteral("在物品价格表中已经产生了，故不能删除"));
    // The list check runs only when CatalogTable returns a table name, which is put into the SQL
    // text.
    const QString bom = cs::CatalogTable(dm(), QStringLiteral("BOM"));
    if (!bom.isEmpty()) {
        // The products whose material lists use the item, one line each.
        QSqlQuery q(dm().adoc);
        q.setForwardOnly(true);
        cs::Exec(q,
                 QStringLiteral("select distinct b.WP_NO from %1 a join jc_wpinfo b on a.zwpid = b.ID"
                                " where a.subwpid = ? order by b.WP_NO")
                     .arg(bom),
                 id);
        // Each product number is followed by two spaces and a newline, and the whole list becomes
        // the error text, e.g. "A01  \nB02  \n".
        QString products;
        while (q.next())
            products += q.value(0).toString() + QStringLiteral("  \n");
        if (!products.isEmpty())
            RaiseError(products);
    }
    if (cs::CountIfTable(dm(), QStringLiteral("BOM"), QStringLiteral("zwpid = ? or subwpid = ?"), {ID(), ID()}) > 0)
        RaiseError(QStringLiteral("在BOM清单已有发生，估不能删除"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from jc_wpinfo where WP_SJBM = ?"), {WP_CCBM()}).toInt() > 0)
        RaiseError(QStringLiteral("有下级节点，故不能删除!!!"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from KPSUB where wpid = ?"), id).toInt() > 0)
        RaiseError(QStringLiteral("在开票资料中已经有发生的记录，故不能删除"));
    if (cs::CountIfTable(dm(), QStringLiteral("BOM"), QStringLiteral("subwpid = ?"), id) > 0)
        RaiseError(QStringLiteral("在物料清单中已经发生了，做不能删除!!!"));
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from JC_WPZC where wpzid = ? or wpsubid = ?"), {ID(), ID()}).toInt() > 0)
        RaiseError(QStringLiteral("已经在产品组成表中发生了，故不能删除!!!"));
    // The stock-limit row is deleted here, before the dbjlsub check below can still raise.
    if (const int autoid = TJC_KCSX::FindRow(dm(), ID(), wp_ckid())) {
        TJC_KCSX limits(dm());
        if (limits.LoadById(autoid))
            limits.Delete();
    }
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from dbjlsub where sub_wpid = ?"), id).toInt() > 0)
        RaiseError(QStringLiteral(" 已经有发生的记录故不能删除!!!"));
    // MRP rows of the item are removed without any check, and only when that table exists.
    const QString mrp = cs::CatalogTable(dm(), QStringLiteral("jc_mrpbb"));
    if (!mrp.isEmpty())
        cs::Exec(dm(), QStringLiteral("delete from %1 where wpid = ?").arg(mrp), id);
}

void TJC_WPINFO::MoveTo(const QString& parentCode)
{
    // Every write below, including the sub-items' saves, shares this transaction; it is committed
    // only after the old node is recounted.
    cs::TransactionGuard guard(dm());
    // Both codes are read before anything changes: oldCode finds the sub-items and oldParent is
    // recounted later. Moving "00012" under "0001200003" is refused, as that code starts with
    // "00012".
    const QString oldCode = WP_CCBM(), oldParent = WP_SJBM();
    // A node cannot go below itself: its sub-items would lose their parent.
    if (!oldCode.isEmpty() && parentCode.startsWith(oldCode))
        RaiseError(QStringLiteral("不能移到自己的下级"));
    // Refused when any direct sub-item is itself a category, so only one level of sub-items ever
    // follows the item.
    if (cs::Scalar(dm(), QStringLiteral("select count(*) from jc_wpinfo where WP_SJBM = ? and WP_SFXJ = '*'"), {oldCode}).toInt() > 0)
        RaiseError(QStringLiteral("含有下级目录不能复制"));
    // Setting the parent first makes placedAnew true when the node changes, so Save takes a code
    // from NextCode; within the same node FirstFreeCode fills the lowest gap.
    setWP_SJBM(parentCode);
    // Save numbers an item that changes node; within its own node it keeps
    // the code given here.
    if (!placedAnew())
        setWP_CCBM(FirstFreeCode(dm(), parentCode));
    Save();
    const QString newCode = WP_CCBM();

    // All IDs are read before any sub-item is saved.
    QVector<int> subItems;
    {
        QSqlQuery q(dm().adoc);
        q.setForwardOnly(true);
        cs::Exec(q, QStringLiteral("select ID from jc_wpinfo where WP_SJBM = ? order by ID"), {oldCode});
        while (q.next())
            subItems << q.value(0).toInt();
    }
    for (int subId : subItems) {
        TJC_WPINFO sub(dm());
        if (!sub.LoadById(subId))
            continue;
        // The changed parent makes placedAnew true for the sub-item, so its Save gives it a new
        // code from NextCode under newCode and recounts the new node.
        sub.setWP_SJBM(newCode);
        sub.Save();
    }

    // "00000" is no row, so the top level is never recounted.
    if (oldParent != kTop) {
        // The old node counts what is left; empty, it is an ordinary item again.
        const int left = cs::Scalar(dm(), QStringLiteral("select count(*) from jc_wpinfo where WP_SJBM = ?"), {oldParent}).toInt();
        if (left == 0)
            cs::Exec(dm(), QStringLiteral("update jc_wpinfo set WP_SFXJ = '', WP_XJCS = 0 where WP_CCBM = ?"), {oldParent});
        else
            cs::Exec(dm(), QStringLiteral("update jc_wpinfo set WP_XJCS = ? where WP_CCBM = ?"), {left, oldParent});
    }
    guard.commit();
    LoadById(ID());
}

void TJC_WPINFO::FindOrCreateByName()
{
    const QString name = WP_MC().trimmed(), region = wp_qy().trimmed();
    if (name.isEmpty())
        RaiseError(QStringLiteral("物品名称不能为空"));
    if (region.isEmpty())
        RaiseError(QStringLiteral("区域名称不能为空"));
    // The region must be the name of a jc_dwinfo row; an invalid result means there is none.
    if (!cs::Scalar(dm(), QStringLiteral("select ID from jc_dwinfo where dw_mc = ?"), {region}).isValid())
        RaiseError(QStringLiteral("单位资料不存在"));
    // A null WP_XH is compared as empty, matching the coalesce on the column side.
    const QVariant found = cs::Scalar(dm(),
                                      QStringLiteral("select ID from jc_wpinfo where WP_MC = ? and coalesce(WP_XH, '') = ?"
                                                     " and coalesce(wp_qy, '') = ? order by ID limit 1"),
                                      {name, WP_XH().isNull() ? QStringLiteral("") : WP_XH(), region});
    // A match is loaded over this object, replacing the values it carried, with nothing saved.
    if (found.isValid()) {
        LoadById(found);
        return;
    }
    cs::TransactionGuard guard(dm());
    QSqlQuery q(dm().adoc);
    q.setForwardOnly(true);
    // The category is the lowest-ID item whose WP_MC equals the region name.
    cs::Exec(q, QStringLiteral("select WP_CCBM from jc_wpinfo where WP_MC = ? order by ID limit 1"), {region});
    QString node;
    if (q.next()) {
        node = q.value(0).toString();
        q.finish();
    } else {
        q.finish();
        // A missing category is created at the top level as 外购件; its Save gives it a code, which
        // becomes the node of the new item.
        TJC_WPINFO category(dm());
        category.setWP_NO(QString::number(nextItemId(dm())));
        category.setWP_MC(region);
        category.setWP_SJBM(kTop);
        category.setwp_sx(kBought);
        category.Save();
        node = category.WP_CCBM();
    }
    setWP_MC(name);
    setwp_qy(region);
    // Computed after the category's save, so the item's WP_NO is higher than the category's.
    setWP_NO(QString::number(nextItemId(dm())));
    setWP_SJBM(node);
    setwp_sx(kBought);
    Save();
    guard.commit();
    LoadById(ID());
}
