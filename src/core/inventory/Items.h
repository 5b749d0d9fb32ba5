#pragma once
// Item commands of the item screens: the item card, delete, paste, the bulk
// updates and the repair of category marks. Each command owns one
// transaction: any error rolls all of its writes back.
#include <QString>
#include <QVector>

class Tdm;

namespace cs {

// The fields of the item card "物品资料". A new item goes under
// `parentCode`; an existing one keeps its place in the tree.
struct ItemCard {
    int id = 0; // 0 for a new item
    QString parentCode = QStringLiteral("00000");
    QString number, name, model, specText, unit, description, region, buyer, category, notes, location;
    QString attribute = QStringLiteral("外购件"); // wp_sx
    QString type = QStringLiteral("成品");        // wp_lx
    QString costMethod;                           // empty: moving average
    int supplierId = 0, warehouseId = 0, makeKind = 0;
    double salePrice = 0, purchasePrice = 0, costPrice = 0, safetyStock = 0, lowerLimit = 0, upperLimit = 0;
    bool product = true, stopped = false;
};

// The card of a stored item, as the card screen shows it.
ItemCard ReadItemCard(Tdm& dm, int id);
// Saves the card; returns the item's ID.
int SaveItem(Tdm& dm, const ItemCard& card);

// "删除" and "批量删除": all of them or none.
void DeleteItems(Tdm& dm, const QVector<int>& ids);
// "粘贴": moves every item of `ids` under the node `parentCode`.
void PasteItems(Tdm& dm, const QVector<int>& ids, const QString& parentCode);
// "批量类型更新": "请选择类型" when no type is given.
void SetItemsType(Tdm& dm, const QVector<int>& ids, const QString& type);
// "批量设置安全库存".
void SetItemsSafetyStock(Tdm& dm, const QVector<int>& ids, double safetyStock);
// "修复代码": every item marked as a category keeps the mark only while it
// has sub-items.
void RepairItemMarks(Tdm& dm);

} // namespace cs
