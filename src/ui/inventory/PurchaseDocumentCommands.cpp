/*
 * Each purchase screen's factory is shared by two registrations. The menu command opens a new
 * document screen. The dispatcher entry, keyed by the document type's code, opens a stored
 * document by id in a modal window and passes the view flag through.
 */
#include "ui/inventory/PurchaseDocumentCommands.h"

#include "core/frame/DocType.h"
#include "ui/document/DocumentScreenHosting.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/inventory/PurchaseScreens.h"

namespace cs {

void RegisterPurchaseDocumentCommands()
{
    const DocumentScreenFactory receipt = [](QWidget* parent) -> DocumentScreen* { return new Tfrm_rkdgl(parent); };
    const DocumentScreenFactory purchaseReturn = [](QWidget* parent) -> DocumentScreen* { return new Tfrm_cgthd(parent); };
    RegisterCommand(QStringLiteral("采购入库单"), [receipt](QWidget*) { return NewDocumentScreen(receipt); });
    RegisterCommand(QStringLiteral("采购退货单"), [purchaseReturn](QWidget*) { return NewDocumentScreen(purchaseReturn); });
    RegisterDocumentScreen(code(DocType::PurchaseReceipt), [receipt](int id, bool view) { return OpenDocumentModal(receipt, id, view); });
    RegisterDocumentScreen(code(DocType::PurchaseReturn),
                           [purchaseReturn](int id, bool view) { return OpenDocumentModal(purchaseReturn, id, view); });
}

} // namespace cs
