#pragma once

namespace cs {

// "销售单录入" and "销售退货单" in the menu and the document dispatcher.
void RegisterSalesDocumentCommands();

} // namespace cs
