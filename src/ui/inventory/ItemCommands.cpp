#include "inventory/ItemCommands.h"

#include "frame/Commands.h"
#include "frame/RestrictionPickers.h"
#include "frame/TabHost.h"
#include "inventory/ItemCategoryPicker.h"
#include "inventory/PickItems.h"
#include "inventory/Tfrm_wpgl.h"

namespace cs {

void RegisterInventoryItemCommands()
{
    RegisterCommand(QStringLiteral("物品资料"), [](QWidget*) -> QWidget* {
        auto* screen = new Tfrm_wpgl; // the tab takes it over
        QObject::connect(screen, &Tfrm_wpgl::closeRequested, screen, [screen] { CloseHostedScreen(screen); });
        return screen;
    });
    RegisterCommand(QStringLiteral("物品选择"), [](QWidget* parent) -> QWidget* {
        PickItems(kPickAllItems, QString(), parent);
        return nullptr;
    });
    RegisterRestrictionPicker(QStringLiteral("物料"), &ItemCategoryPicker::pick);
}

} // namespace cs
