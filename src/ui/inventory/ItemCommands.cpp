/*
 * Registers the item list screen and the item picker as commands, and the category picker for the
 * 物料 restriction tab.
 */
#include "ui/inventory/ItemCommands.h"

#include "ui/frame/Commands.h"
#include "ui/inventory/ItemCategoryPicker.h"
#include "ui/inventory/PickItems.h"
#include "ui/inventory/Tfrm_wpgl.h"
#include "ui/widgets/RestrictionPickers.h"
#include "ui/widgets/TabHost.h"

namespace cs {

void RegisterInventoryItemCommands()
{
    RegisterCommand(QStringLiteral("物品资料"), [](QWidget*) -> QWidget* {
        auto* screen = new Tfrm_wpgl; // the tab takes it over
        // The screen is the connection's context, so the link ends with it; closeRequested closes
        // the screen's hosted tab.
        QObject::connect(screen, &Tfrm_wpgl::closeRequested, screen, [screen] { CloseHostedScreen(screen); });
        return screen;
    });
    RegisterCommand(QStringLiteral("物品选择"), [](QWidget* parent) -> QWidget* {
        PickItems(kPickAllItems, QString(), parent);
        // Returns nullptr, so nothing is hosted; the picker's result is discarded.
        return nullptr;
    });
    RegisterRestrictionPicker(QStringLiteral("物料"), PickItemCategories);
}

} // namespace cs
