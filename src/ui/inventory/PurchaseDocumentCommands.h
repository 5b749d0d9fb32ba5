#pragma once

namespace cs {

// "采购入库单" and "采购退货单" in the menu and the document dispatcher.
void RegisterPurchaseDocumentCommands();

} // namespace cs
