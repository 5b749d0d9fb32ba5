#pragma once
// The logged-in operator of this process, with his rights.
#include <functional>
#include <memory>

class Tkh_yhyinfo;

namespace cs {

// nullptr before a login (and in the CLI).
Tkh_yhyinfo* CurrentOperator();
// Takes the operator over and fills CurrentSession() from it; nullptr logs out.
// Clear it before the data module it was loaded on goes away.
void SetCurrentOperator(std::unique_ptr<Tkh_yhyinfo> op);
// Called after every SetCurrentOperator, so what shows the operator's rights
// (the menu's enabled entries) follows a new login.
void SetOperatorChangedHook(std::function<void()> hook);

} // namespace cs
