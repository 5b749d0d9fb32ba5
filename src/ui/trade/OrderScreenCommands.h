#pragma once
// Registers the order screens with the command table and the dispatcher.
namespace cs {
void RegisterOrderScreenCommands();
}
