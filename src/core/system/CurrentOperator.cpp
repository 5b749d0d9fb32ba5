/*
 * Keeps the process's one logged-in operator in a file-local owner and copies its id, name and
 * trimmed code into the shared session.
 */
#include "core/system/CurrentOperator.h"

#include "core/entities/Tkh_yhyinfo.h"
#include "core/system/Session.h"

namespace cs {
namespace {
std::unique_ptr<Tkh_yhyinfo> g_operator;
std::function<void()> g_changed;
} // namespace

void SetOperatorChangedHook(std::function<void()> hook) { g_changed = std::move(hook); }

Tkh_yhyinfo* CurrentOperator() { return g_operator.get(); }

void SetCurrentOperator(std::unique_ptr<Tkh_yhyinfo> op)
{
    g_operator = std::move(op);
    Session& s = CurrentSession();
    s.operatorId = g_operator ? g_operator->autoid() : 0;
    s.operatorName = g_operator ? g_operator->kh_xm() : QString();
    s.operatorCode = g_operator ? g_operator->kh_no().trimmed() : QString();
    // The session is filled before the hook runs, so a hook that reads CurrentSession() already
    // sees the new operator, or the cleared fields after a logout.
    if (g_changed)
        g_changed();
}

} // namespace cs
