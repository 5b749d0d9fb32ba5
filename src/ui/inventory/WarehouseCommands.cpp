#include "inventory/WarehouseCommands.h"

#include "frame/Commands.h"
#include "frame/RestrictionPickers.h"
#include "inventory/Tfrm_ckzl.h"
#include "inventory/Tfrm_crlx.h"
#include "inventory/Tfrm_jbzl.h"

namespace cs {
namespace {

template <void (*Open)(QWidget*)>
QWidget* runModal(QWidget* parent)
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
