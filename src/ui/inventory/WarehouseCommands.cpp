/*
 * Registers three screens in the command registry, and the warehouse list as the picker for the 仓库
 * restriction.
 */
#include "ui/inventory/WarehouseCommands.h"

#include "ui/frame/Commands.h"
#include "ui/inventory/Tfrm_ckzl.h"
#include "ui/inventory/Tfrm_crlx.h"
#include "ui/inventory/Tfrm_jbzl.h"
#include "ui/widgets/RestrictionPickers.h"

namespace cs {
namespace {

// Adapts an open function that runs its own screen to the command signature. It returns nullptr
// because the screen has already run.
template <void (*Open)(QWidget*)> QWidget* runModal(QWidget* parent)
{
    Open(parent);
    return nullptr;
}

// Granting warehouses to an operator picks among all of them.
QVector<RestrictionChoice> pickWarehouseRestriction(QWidget* parent)
{
    const std::optional<WarehouseChoice> w = Tfrm_ckzl::pick(parent, false);
    if (!w)
        return {};
    // A cancelled pick gives an empty list. Otherwise the warehouse number fills both the first
    // and the third fields of the choice.
    return {{w->number, w->name, w->number, w->id}};
}

} // namespace

void RegisterWarehouseCommands()
{
    RegisterCommand(QStringLiteral("仓库资料"), runModal<&Tfrm_ckzl::open>);
    RegisterCommand(QStringLiteral("出入类型"), runModal<&Tfrm_crlx::open>);
    RegisterCommand(QStringLiteral("导航:基本资料"), runModal<&Tfrm_jbzl::open>);
    RegisterRestrictionPicker(QStringLiteral("仓库"), pickWarehouseRestriction);
}

} // namespace cs
