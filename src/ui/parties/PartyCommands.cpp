/*
 * Registers the customer and supplier screens as commands, each building a Tfrm_dwgl of kind "K"
 * or "G" for use as a screen. It also registers the party picker under restriction kind "单位".
 */
#include "ui/parties/PartyCommands.h"

#include "ui/frame/Commands.h"
#include "ui/parties/PartyRestrictionPicker.h"
#include "ui/parties/Tfrm_dwgl.h"
#include "ui/widgets/RestrictionPickers.h"

namespace cs {

void RegisterPartyCommands()
{
    RegisterCommand(QStringLiteral("客户资料"),
                    [](QWidget*) -> QWidget* { return new Tfrm_dwgl(QStringLiteral("K"), Tfrm_dwgl::Use::Screen); });
    RegisterCommand(QStringLiteral("供应商资料"),
                    [](QWidget*) -> QWidget* { return new Tfrm_dwgl(QStringLiteral("G"), Tfrm_dwgl::Use::Screen); });
    RegisterRestrictionPicker(QStringLiteral("单位"), PickRestrictedParties);
}

} // namespace cs
