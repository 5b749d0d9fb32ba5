/*
 * Describes the category picker as a RestrictionGridPicker setup: a tick column plus two display
 * columns over the top-level categories, and how a row becomes a RestrictionChoice.
 */
#include "ui/inventory/ItemCategoryPicker.h"

#include "core/db/Tdm.h"
#include "core/inventory/MasterDataQueries.h"

namespace {

RestrictionGridSetup ItemCategoryPickerSpec()
{
    RestrictionGridSetup setup;
    setup.title = QStringLiteral("物料选择");
    setup.size = QSize(400, 360);
    setup.columns = {
        {.field = QStringLiteral("gx"), .title = QStringLiteral("选择"), .width = 40, .readOnly = false, .check = true},
        {.field = QStringLiteral("WP_NO"), .title = QStringLiteral("物料代号"), .width = 100},
        {.field = QStringLiteral("WP_MC"), .title = QStringLiteral("物料名称"), .width = 180},
    };
    // Every top-level category: the list restriction is what is being edited here.
    setup.read = [] { return cs::TopItemCategories(Tdm::current()); };
    // The code and tree code are trimmed, the name is kept as read, and the ID comes from the ID
    // field as an int.
    setup.choice = [](const cs::DataSet& rows, int r) {
        return RestrictionChoice{
            rows.value(r, QStringLiteral("WP_NO")).toString().trimmed(), rows.value(r, QStringLiteral("WP_MC")).toString(),
            rows.value(r, QStringLiteral("WP_CCBM")).toString().trimmed(), rows.value(r, QStringLiteral("ID")).toInt()};
    };
    // The field the picker reads ticks from; it matches the check column's field "gx".
    setup.tickField = QStringLiteral("gx");
    return setup;
}

} // namespace

QVector<RestrictionChoice> PickItemCategories(QWidget* parent) { return RestrictionGridPicker::pick(ItemCategoryPickerSpec(), parent); }
