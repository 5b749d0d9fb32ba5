#pragma once
// The item screens in the command registry, and the top-level categories as
// the picker of the list restriction's item tab.
namespace cs {

void RegisterInventoryItemCommands();

} // namespace cs
