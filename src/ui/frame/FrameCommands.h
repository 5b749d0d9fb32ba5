#pragma once
// The frame's own screens and actions in the command registry.
namespace cs {

void RegisterFrameCommands();

} // namespace cs
