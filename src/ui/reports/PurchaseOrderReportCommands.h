#pragma once
// Plugs the purchase order report screens into the command table.
namespace cs {

void RegisterPurchaseOrderReportCommands();

} // namespace cs
