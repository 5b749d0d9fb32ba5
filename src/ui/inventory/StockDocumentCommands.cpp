/*
 * Registers the stock screens. For the four stock document types, registerScreen shares one
 * factory between a menu command that opens a new screen and a dispatcher entry that opens a
 * stored document by id in a modal window. Stocktake, initial stock and the other receipt summary
 * open through their own static open functions. modal adapts such a function into a command that
 * calls it and returns nullptr, because open creates and runs the screen itself and leaves nothing
 * for the frame to host.
 */
#include "ui/inventory/StockDocumentCommands.h"

#include "core/frame/DocType.h"
#include "ui/document/DocumentScreenHosting.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/inventory/StockDocumentScreens.h"
#include "ui/inventory/Tfrm_cskc.h"
#include "ui/inventory/Tfrm_pdda.h"
#include "ui/inventory/Tfrm_qtrkhz.h"

namespace cs {
namespace {

void registerScreen(const QString& command, DocType type, const DocumentScreenFactory& make)
{
    RegisterCommand(command, [make](QWidget*) { return NewDocumentScreen(make); });
    RegisterDocumentScreen(code(type), [make](int id, bool view) { return OpenDocumentModal(make, id, view); });
}

} // namespace

void RegisterStockDocumentCommands()
{
    registerScreen(QStringLiteral("入库单"), DocType::OtherReceipt, [](QWidget* p) -> DocumentScreen* { return new Tfrm_qtrkd(p); });
    registerScreen(QStringLiteral("出库单"), DocType::OtherIssue, [](QWidget* p) -> DocumentScreen* { return new Tfrm_qtckd(p); });
    registerScreen(QStringLiteral("报溢单"), DocType::Overflow, [](QWidget* p) -> DocumentScreen* { return new Tfrm_pyd(p); });
    registerScreen(QStringLiteral("报损单"), DocType::Loss, [](QWidget* p) -> DocumentScreen* { return new Tfrm_psd(p); });
    const auto modal = [](void (*open)(QWidget*)) {
        return [open](QWidget* parent) -> QWidget* {
            open(parent);
            return nullptr;
        };
    };
    RegisterCommand(QStringLiteral("盘点单"), modal(&Tfrm_pdda::open));
    RegisterCommand(QStringLiteral("初始库存数量"), modal(&Tfrm_cskc::open));
    RegisterCommand(QStringLiteral("导航:其他入库汇总表"), modal(&Tfrm_qtrkhz::open));
}

} // namespace cs
