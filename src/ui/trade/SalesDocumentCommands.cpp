/*
 * Registers each of the two sales screens twice: as a menu command that opens a new document, and
 * as a document-type handler that opens an existing one by id. The delivery handler opens a tab
 * and always returns false. The sales return handler opens a modal screen and returns whatever
 * OpenDocumentModal returns. Each factory lambda creates its concrete screen for the given parent.
 */
#include "ui/trade/SalesDocumentCommands.h"

#include "core/frame/DocType.h"
#include "ui/document/DocumentScreenHosting.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/trade/SalesScreens.h"

namespace cs {

void RegisterSalesDocumentCommands()
{
    const DocumentScreenFactory delivery = [](QWidget* parent) -> DocumentScreen* { return new Tfrm_xsdgl(parent); };
    const DocumentScreenFactory salesReturn = [](QWidget* parent) -> DocumentScreen* { return new Tfrm_xsthdgl(parent); };
    RegisterCommand(QStringLiteral("销售单录入"), [delivery](QWidget*) { return NewDocumentScreen(delivery); });
    RegisterCommand(QStringLiteral("销售退货单"), [salesReturn](QWidget*) { return NewDocumentScreen(salesReturn); });
    // A delivery opens in a tab and reports no result.
    RegisterDocumentScreen(code(DocType::SalesDelivery), [delivery](int id, bool view) {
        OpenDocumentInTab(delivery, id, view, QStringLiteral("  销售单"));
        return false;
    });
    RegisterDocumentScreen(code(DocType::SalesReturn),
                           [salesReturn](int id, bool view) { return OpenDocumentModal(salesReturn, id, view); });
}

} // namespace cs
