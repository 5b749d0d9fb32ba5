/*
 * One session per process, created on first call and shared.
 */
#include "core/system/Session.h"

namespace cs {

Session& CurrentSession()
{
    static Session session;
    return session;
}

} // namespace cs
