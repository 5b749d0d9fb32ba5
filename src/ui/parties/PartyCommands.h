#pragma once
// The party screens in the command registry, and the party picker of the
// list restriction.
namespace cs {

void RegisterPartyCommands();

} // namespace cs
