#pragma once
// Two clients of one company database doing the same work at once, each on
// its own connection and thread, as two users of the PostgreSQL company or
// of one SQLite file would.
#include "core/db/ConnectionConfig.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"

#include <QString>
#include <functional>
#include <thread>

namespace cs::test {

struct TwoClientsResult {
    int done = 0;          // attempts that went through, both clients together
    QString unexpected[2]; // per client, the last failure that was not the expected refusal
};

// Each client makes `tries` attempts of `attempt` (given its connection and
// the attempt's number); a refusal whose text contains `expected` counts as
// refused, anything else as unexpected.
inline TwoClientsResult RunTwoClients(const ConnectionConfig& config, int tries, const std::function<void(Tdm&, int)>& attempt,
                                      const QString& expected)
{
    TwoClientsResult result;
    int done[2] = {0, 0};
    auto client = [&](int n) {
        try {
            Tdm conn(config, QStringLiteral("client%1").arg(n));
            for (int i = 0; i < tries; ++i) {
                try {
                    attempt(conn, i);
                    ++done[n];
                } catch (const cs::Error& e) {
                    if (!e.text().contains(expected))
                        result.unexpected[n] = e.text();
                }
            }
        } catch (const std::exception& e) {
            result.unexpected[n] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(client, 0), b(client, 1);
    a.join();
    b.join();
    result.done = done[0] + done[1];
    return result;
}

} // namespace cs::test
