/*
 * Item commands that each open a TransactionGuard, read items through TJC_WPINFO's LoadById,
 * change them with its setters, then Save, Delete or MoveTo them, and commit only after the last
 * item. A missing item raises from loadItem inside the loop, so commit is never reached for a
 * batch that names one. The repair of category marks is the one command that writes with plain SQL
 * instead of through the entity.
 */
#include "core/inventory/Items.h"

#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_WPINFO.h"

namespace cs {
namespace {

// Raises "物品资料不存在" when no row has this ID, so callers need not test the result.
void loadItem(TJC_WPINFO& item, int id)
{
    if (!item.LoadById(id))
        Tbase::RaiseError(QStringLiteral("物品资料不存在"));
}

// Loads, changes and saves each item through the entity's rules.
template <typename Change> void saveEach(Tdm& dm, const QVector<int>& ids, Change change)
{
    TransactionGuard guard(dm);
    for (int id : ids) {
        TJC_WPINFO item(dm);
        loadItem(item, id);
        change(item);
        item.Save();
    }
    // With an empty `ids` the loop does nothing and the empty transaction is committed.
    guard.commit();
}

} // namespace

ItemCard ReadItemCard(Tdm& dm, int id)
{
    TJC_WPINFO i(dm);
    loadItem(i, id);
    ItemCard c;
    c.id = i.ID();
    c.parentCode = i.WP_SJBM();
    c.number = i.WP_NO();
    c.name = i.WP_MC();
    c.model = i.WP_XH();
    c.specText = i.WP_GG();
    c.unit = i.WP_JLDW();
    c.description = i.WP_BZ();
    c.region = i.wp_qy();
    c.buyer = i.wp_cgy();
    c.category = i.wp_cplb();
    c.notes = i.wp_cpzy();
    c.location = i.wp_hwh();
    c.attribute = i.wp_sx();
    c.type = i.wp_lx();
    c.costMethod = i.wp_cbhx();
    c.supplierId = i.wp_dwid();
    c.warehouseId = i.wp_ckid();
    c.makeKind = i.wp_zzjlb();
    c.salePrice = i.WP_LSJG();
    c.purchasePrice = i.wp_cgdj();
    c.costPrice = i.WP_CBJG();
    c.safetyStock = i.wp_aqkc();
    c.lowerLimit = i.wp_xx1();
    c.upperLimit = i.wp_xx2();
    c.product = i.WP_ISCPF();
    c.stopped = i.WP_TYF();
    return c;
}

int SaveItem(Tdm& dm, const ItemCard& card)
{
    TransactionGuard guard(dm);
    TJC_WPINFO item(dm);
    // Only a new card places the item: for an existing ID the card's parentCode is never written,
    // and moving an item is left to MoveTo in PasteItems.
    if (card.id > 0)
        loadItem(item, card.id);
    else
        item.setWP_SJBM(card.parentCode);
    item.setWP_NO(card.number);
    item.setWP_MC(card.name);
    item.setWP_XH(card.model);
    item.setWP_GG(card.specText);
    item.setWP_JLDW(card.unit);
    item.setWP_BZ(card.description);
    item.setwp_qy(card.region);
    item.setwp_cgy(card.buyer);
    item.setwp_cplb(card.category);
    item.setwp_cpzy(card.notes);
    item.setwp_hwh(card.location);
    item.setwp_sx(card.attribute);
    item.setwp_lx(card.type);
    item.setwp_cbhx(card.costMethod);
    item.setwp_dwid(card.supplierId);
    item.setwp_ckid(card.warehouseId);
    item.setwp_zzjlb(card.makeKind);
    item.setWP_LSJG(card.salePrice);
    item.setwp_cgdj(card.purchasePrice);
    item.setWP_CBJG(card.costPrice);
    item.setwp_aqkc(card.safetyStock);
    item.setwp_xx1(card.lowerLimit);
    item.setwp_xx2(card.upperLimit);
    item.setWP_ISCPF(card.product);
    item.setWP_TYF(card.stopped);
    item.Save();
    guard.commit();
    // Read after Save, so for a new card this is the ID the item holds once saved, not the card's
    // 0.
    return item.ID();
}

void DeleteItems(Tdm& dm, const QVector<int>& ids)
{
    TransactionGuard guard(dm);
    for (int id : ids) {
        TJC_WPINFO item(dm);
        loadItem(item, id);
        item.Delete();
    }
    guard.commit();
}

void PasteItems(Tdm& dm, const QVector<int>& ids, const QString& parentCode)
{
    TransactionGuard guard(dm);
    for (int id : ids) {
        TJC_WPINFO item(dm);
        loadItem(item, id);
        item.MoveTo(parentCode);
    }
    guard.commit();
}

void SetItemsType(Tdm& dm, const QVector<int>& ids, const QString& type)
{
    // Checked before any transaction opens; a type of spaces counts as none, and the stored type
    // is the trimmed text, so " 成品 " is saved as "成品".
    if (type.trimmed().isEmpty())
        Tbase::RaiseError(QStringLiteral("请选择类型"));
    saveEach(dm, ids, [&](TJC_WPINFO& item) { item.setwp_lx(type.trimmed()); });
}

void SetItemsSafetyStock(Tdm& dm, const QVector<int>& ids, double safetyStock)
{
    saveEach(dm, ids, [&](TJC_WPINFO& item) { item.setwp_aqkc(safetyStock); });
}

void RepairItemMarks(Tdm& dm)
{
    TransactionGuard guard(dm);
    // Touches only rows marked '*': a row keeps the mark when some item's WP_SJBM equals its
    // WP_CCBM and loses it otherwise; unmarked rows are never given one.
    Exec(dm,
         QStringLiteral("update jc_wpinfo set WP_SFXJ = case when exists (select 1 from jc_wpinfo c where c.WP_SJBM = jc_wpinfo.WP_CCBM)"
                        " then '*' else '' end where WP_SFXJ = '*'"));
    guard.commit();
}

} // namespace cs
