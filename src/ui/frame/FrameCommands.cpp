/*
 * Plugs the system-maintenance screens and two immediate actions into the command registry. Modal
 * screens run through runModal, which returns nullptr so nothing is hosted afterwards. 数据检查
 * returns a fresh screen on each run for the registry to host, while the two actions work on the
 * current database and return nullptr.
 */
#include "ui/frame/FrameCommands.h"

#include "core/db/Tdm.h"
#include "core/system/ColumnSettings.h"
#include "core/system/Session.h"
#include "core/trade/DataRepair.h"
#include "ui/frame/Commands.h"
#include "ui/system/Tfrm_czymm.h"
#include "ui/system/Tfrm_sjjc.h"
#include "ui/system/Tfrm_xtcs.h"
#include "ui/system/Tfrm_yhygl.h"
#include "ui/system/Tfrm_zdyzd.h"

namespace cs {
namespace {

// A modal screen's open(parent) as a runner.
template <void (*Open)(QWidget*)> QWidget* runModal(QWidget* parent)
{
    // Adapts a static open(parent) to CommandRunner; the dialog has already closed by the time
    // nullptr is returned.
    Open(parent);
    return nullptr;
}

} // namespace

void RegisterFrameCommands()
{
    RegisterCommand(QStringLiteral("参数设置"), runModal<&Tfrm_xtcs::open>);
    RegisterCommand(QStringLiteral("业务员资料"), runModal<&Tfrm_yhygl::open>);
    RegisterCommand(QStringLiteral("用户密码"), runModal<&Tfrm_czymm::open>);
    RegisterCommand(QStringLiteral("表单字段定义"), runModal<&Tfrm_zdyzd::open>);
    // The screen is built without a parent; the registry's hosting places it in a tab.
    RegisterCommand(QStringLiteral("数据检查"), [](QWidget*) -> QWidget* { return new Tfrm_sjjc; });
    // Both act at once, without a question or a message.
    RegisterCommand(QStringLiteral("数据修复"), [](QWidget*) -> QWidget* {
        RepairCustomerPrices(Tdm::current());
        return nullptr;
    });
    RegisterCommand(QStringLiteral("导航:重置字段"), [](QWidget*) -> QWidget* {
        // Only the column settings of the current session's operator are reset.
        ResetColumnSettings(Tdm::current(), CurrentSession().operatorName);
        return nullptr;
    });
}

} // namespace cs
