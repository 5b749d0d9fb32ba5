/*
 * Describes the item import: the expected column titles, the other titles accepted, and at least
 * two columns. Its row saver builds an item card under the captured parent code and hands it to
 * SaveItem, so each row follows the item card's rules.
 */
#include "core/inventory/ItemImport.h"

#include "core/inventory/Items.h"

namespace cs {

ImportSpec ItemImportSpec(const QString& parentCode)
{
    ImportSpec plan;
    plan.columns = {QStringLiteral("物品编号"), QStringLiteral("物品名称"),   QStringLiteral("规格"),
                    QStringLiteral("型号"),     QStringLiteral("（不导入）"), QStringLiteral("计量单位")};
    plan.minColumns = 2;
    plan.otherTitles = {QStringLiteral("编号"), QStringLiteral("物品代码"), QStringLiteral("名称"), QStringLiteral("品名"),
                        QStringLiteral("单位")};
    plan.saveRow = [parentCode](Tdm& dm, const QStringList& cells) {
        ItemCard card;
        card.parentCode = parentCode;
        card.number = cells[0].trimmed();
        // The name is kept as typed, while number, specification, model and unit are trimmed; the
        // fifth cell (index 4) is never read.
        card.name = cells[1];
        card.specText = cells[2].trimmed();
        card.model = cells[3].trimmed();
        card.unit = cells[5].trimmed();
        card.attribute = QStringLiteral("外购件");
        SaveItem(dm, card);
    };
    return plan;
}

} // namespace cs
