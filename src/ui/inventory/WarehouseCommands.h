#pragma once
// The warehouse, in/out type and value list screens in the command registry,
// and the warehouse list as the picker of the list restriction.
namespace cs {

void RegisterWarehouseCommands();

} // namespace cs
