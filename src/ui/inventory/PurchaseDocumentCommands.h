#pragma once

namespace cs {

// "采购入库单" and "采购退货单" in the menu, types 11 and 12 in the document dispatcher.
void RegisterPurchaseDocumentCommands();

} // namespace cs
