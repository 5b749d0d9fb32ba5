/*
 * Registers three price screens under their command names; each factory ignores the widget it is
 * given and returns a new screen with no parent.
 */
#include "ui/trade/TradePriceCommands.h"

#include "ui/frame/Commands.h"
#include "ui/trade/Tfrm_gyswljg.h"
#include "ui/trade/Tfrm_khjg.h"
#include "ui/trade/Tfrm_khspdj.h"

namespace cs {

void RegisterTradePriceCommands()
{
    RegisterCommand(QStringLiteral("客户物价管理"), [](QWidget*) -> QWidget* { return new Tfrm_khspdj; });
    RegisterCommand(QStringLiteral("供应商物价管理"), [](QWidget*) -> QWidget* { return new Tfrm_gyswljg; });
    RegisterCommand(QStringLiteral("导航:客户价格查找"), [](QWidget*) -> QWidget* { return new Tfrm_khjg; });
}

} // namespace cs
