#pragma once
// Who is working in this process: the logged-in operator's key and name.
// Set by the login; empty until then (and in the CLI).
#include <QString>

namespace cs {

struct Session {
    int operatorId = 0;
    QString operatorName; // kh_xm
    QString operatorCode; // kh_bh
};

Session& CurrentSession();

} // namespace cs
