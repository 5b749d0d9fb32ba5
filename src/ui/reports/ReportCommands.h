#pragma once
// Plugs the stock and movement report screens into the command table.
namespace cs {

void RegisterReportCommands();

} // namespace cs
