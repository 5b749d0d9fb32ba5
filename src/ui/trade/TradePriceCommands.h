#pragma once
// Plugs the price screens into the command registry.
namespace cs {

void RegisterTradePriceCommands();

} // namespace cs
