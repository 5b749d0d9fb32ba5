#pragma once
// A loopback proxy in front of a PostgreSQL server, for measuring what the
// engine asks of the server. It listens on 127.0.0.1 at a free port and
// forwards every byte both ways; it can hold each message back for a set
// time in each direction (a network's latency, which a loopback lacks), and
// it counts round trips: the messages after which the client waits for the
// server — a simple query ('Q') or the Sync ('S') that ends an extended-
// protocol exchange. Startup, authentication and termination are not
// counted. A connection that turns to TLS is forwarded but no longer counted.
//
// Blocking sockets, a thread per direction of each connection plus one that
// holds messages back: the proxy serves a handful of clients, not a crowd.
#include "core/db/ConnectionConfig.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bench {

class PgWireProxy {
public:
    // Forwards to the server `upstream` names; `delay` is added to every
    // message in each direction. Raises cs::Error when it cannot listen.
    explicit PgWireProxy(const cs::ConnectionConfig& upstream, std::chrono::microseconds delay = {});
    ~PgWireProxy();
    PgWireProxy(const PgWireProxy&) = delete;
    PgWireProxy& operator=(const PgWireProxy&) = delete;

    // The upstream configuration with server and port replaced by the proxy's.
    cs::ConnectionConfig config() const;
    int port() const { return port_; }

    // Round trips since the start or the last reset, over all connections.
    long long roundTrips() const { return roundTrips_.load(); }
    void resetRoundTrips() { roundTrips_ = 0; }
    // Connections accepted so far.
    int connections() const { return connections_.load(); }

    struct Connection; // one client and its server socket, with their threads

private:
    void acceptLoop();

    cs::ConnectionConfig upstream_;
    std::chrono::microseconds delay_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<long long> roundTrips_{0};
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_; // guards connectionList_
    std::vector<std::unique_ptr<Connection>> connectionList_;
    std::thread acceptor_;
};

} // namespace bench
