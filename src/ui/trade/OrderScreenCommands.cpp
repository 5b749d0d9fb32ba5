/*
 * Makes the sales and purchase order screens reachable in two ways: as menu commands that open a
 * new screen, and as dispatcher handlers keyed by each order kind's code that open a stored order
 * by id. Both ways build the screen from the same factory lambda, so a menu-opened screen and a
 * dispatched one are the same class. "订单查询" opens the order list screen directly, not through a
 * factory.
 */
#include "ui/trade/OrderScreenCommands.h"

#include "core/frame/DocType.h"
#include "ui/document/DocumentScreenHosting.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/trade/OrderScreens.h"
#include "ui/trade/Tfrm_ddcx.h"

namespace cs {

void RegisterOrderScreenCommands()
{
    const DocumentScreenFactory sales = [](QWidget* parent) -> DocumentScreen* { return new Tfrm_xsdd(parent); };
    const DocumentScreenFactory purchase = [](QWidget* parent) -> DocumentScreen* { return new Tfrm_cgdd(parent); };
    // The factories are captured by value, so each registered command keeps its own copy after
    // this function returns.
    RegisterCommand(QStringLiteral("销售订单"), [sales](QWidget*) { return NewDocumentScreen(sales); });
    RegisterCommand(QStringLiteral("采购订单"), [purchase](QWidget*) { return NewDocumentScreen(purchase); });
    RegisterCommand(QStringLiteral("订单查询"), [](QWidget*) -> QWidget* { return new Tfrm_ddcx; });
    // An order opens in a tab captioned with the party's name, as the order list opens it.
    RegisterDocumentScreen(code(OrderKind::Sales), [sales](int id, bool view) {
        // The id and the view flag go unchanged to OpenDocumentInTab; the suffix, with its leading
        // space, is passed as given.
        OpenDocumentInTab(sales, id, view, QStringLiteral(" 销售订单"));
        return false;
    });
    RegisterDocumentScreen(code(OrderKind::Purchase), [purchase](int id, bool view) {
        OpenDocumentInTab(purchase, id, view, QStringLiteral(" 采购订单"));
        return false;
    });
}

} // namespace cs
