/*
 * Forwards TCP traffic between local clients and a PostgreSQL server. The constructor binds a
 * loopback listener on a free port and starts an accept thread. Each accepted client gets its own
 * upstream socket and two Pipe threads, one per direction. The upward pipe feeds a ClientStream
 * shared by the two threads, which parses message headers and adds each 'Q' or 'S' to roundTrips_.
 * The downward pipe reads the server's one-byte answers to encryption requests and stops the
 * counting when encryption is accepted. The destructor first ends the accept loop and then
 * destroys every Connection, which wakes and joins its threads.
 */
#include "PgWireProxy.h"

#include "core/base/Errors.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// The codes of the untyped packets a client may send before its startup
// message; after SSL and GSS requests another untyped packet follows.
constexpr quint32 kCancelRequest = 80877102;
constexpr quint32 kSslRequest = 80877103;
constexpr quint32 kGssRequest = 80877104;

// Reads a 32-bit big-endian value. The unsigned cast keeps bytes of 0x80 and above from
// sign-extending; bytes 00 00 00 08 give 8.
quint32 bigEndian32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
}

// Turning off Nagle's algorithm lets small protocol messages go out at once instead of being held
// for coalescing.
void noDelay(int fd)
{
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// send may write only part of the buffer, so it is called until every byte is out. MSG_NOSIGNAL
// turns a closed peer into a false return instead of SIGPIPE.
bool writeAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

// An empty server name means 127.0.0.1. Each resolved address is tried until one connects, and -1
// is returned if resolution fails or no address connects.
int connectTo(const cs::ConnectionConfig& c)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray host = c.server.isEmpty() ? QByteArray("127.0.0.1") : c.server.toUtf8();
    if (::getaddrinfo(host.constData(), std::to_string(c.port).c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd >= 0)
        noDelay(fd);
    return fd;
}

// Reads the client's side of the protocol for the messages that end a round
// trip. Messages may be split across reads and several may share one; only
// their headers are kept.
class ClientStream {
public:
    struct Seen {
        int roundTrips = 0;
        bool encryptionRequest = false;
    };
    // State carries across calls: head_ holds a partly read header and skip_ the body bytes still
    // to pass over. An untyped header is 8 bytes, a length that counts itself followed by a code;
    // a typed header is 5 bytes, a type byte and a length that excludes it. A 'Q' of length 20
    // therefore skips 16 body bytes.
    Seen feed(const char* p, size_t n)
    {
        Seen seen;
        // Once parsing is off, further calls return an empty Seen without reading anything.
        while (n > 0 && !off_) {
            if (skip_ > 0) {
                const size_t s = std::min(skip_, n);
                skip_ -= s;
                p += s;
                n -= s;
                continue;
            }
            const size_t need = untyped_ ? 8 : 5;
            // Only the bytes that complete the header are taken; the bytes after it start the skip
            // of the body.
            const size_t take = std::min(need - head_.size(), n);
            head_.append(p, take);
            p += take;
            n -= take;
            if (head_.size() < need)
                continue;
            if (untyped_) {
                const quint32 length = bigEndian32(head_.data());
                const quint32 code = bigEndian32(head_.data() + 4);
                // A length below the header's own size cannot belong to a valid message, so
                // parsing stops instead of misreading the rest.
                if (length < 8) {
                    off_ = true;
                    break;
                }
                skip_ = length - 8;
                // After an SSL or GSS request, or a cancel request, the next packet is still
                // untyped; any other code is taken as the startup message.
                if (code == kSslRequest || code == kGssRequest)
                    seen.encryptionRequest = true;
                else if (code != kCancelRequest)
                    untyped_ = false; // the startup message: typed messages follow
            } else {
                const char type = head_[0];
                const quint32 length = bigEndian32(head_.data() + 1);
                if (length < 4) {
                    off_ = true;
                    break;
                }
                skip_ = length - 4;
                if (type == 'Q' || type == 'S')
                    ++seen.roundTrips;
            }
            head_.clear();
        }
        return seen;
    }
    // The server agreed to encrypt: the rest cannot be read.
    void stop() { off_ = true; }

private:
    bool untyped_ = true;
    // Only off_ is touched by the other thread; the rest of the state is used by the upward thread
    // alone.
    std::atomic<bool> off_{false}; // stop() comes from the other direction's thread
    std::string head_;
    size_t skip_ = 0;
};

// One direction of a connection: a reader that takes what arrives, and,
// with a delay, a writer that sends each piece once it is due.
class Pipe {
public:
    Pipe(int from, int to, std::chrono::microseconds delay) : from_(from), to_(to), delay_(delay) {}

    // Runs until `from` ends; `inspect` sees every piece before it is sent.
    template<class Inspect> void run(Inspect inspect)
    {
        // A writer thread exists only when there is a delay; with zero delay each piece is written
        // directly by the reader.
        if (delay_.count() > 0)
            writer_ = std::thread([this] { writeDue(); });
        char buffer[65536];
        for (;;) {
            const ssize_t r = ::recv(from_, buffer, sizeof buffer, 0);
            if (r <= 0)
                break;
            // The piece is inspected before it is forwarded or queued, so the count already
            // includes a message before the server can answer it.
            inspect(buffer, size_t(r));
            if (delay_.count() == 0) {
                if (!writeAll(to_, buffer, size_t(r)))
                    break;
                continue;
            }
            std::lock_guard lock(mutex_);
            // Each piece is due its arrival time plus the delay, which keeps the order and spacing
            // of pieces. Both directions are delayed, so with 500 µs each query and its answer
            // take at least 1 ms longer.
            queue_.push_back({Clock::now() + delay_, std::string(buffer, size_t(r))});
            wake_.notify_one();
        }
        // Once the source ends, ended_ is set under the lock and the writer is joined. The writer
        // sends whatever is still queued first; the write side is then shut down so the peer sees
        // the end.
        if (writer_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                ended_ = true;
                wake_.notify_one();
            }
            writer_.join();
        }
        ::shutdown(to_, SHUT_WR);
    }

private:
    struct Piece {
        Clock::time_point due;
        std::string bytes;
    };
    void writeDue()
    {
#ifdef __linux__
        ::prctl(PR_SET_TIMERSLACK, 1UL); // wake on time, not up to 50 µs late
#endif
        for (;;) {
            Piece piece;
            {
                std::unique_lock lock(mutex_);
                // The writer returns only when the source has ended and the queue is empty, so
                // pieces queued before the end are still sent.
                wake_.wait(lock, [this] { return ended_ || !queue_.empty(); });
                if (queue_.empty())
                    return;
                piece = std::move(queue_.front());
                queue_.pop_front();
            }
            // Sleeping happens outside the lock, so the reader can keep queueing while a piece
            // waits for its time.
            std::this_thread::sleep_until(piece.due);
            if (!writeAll(to_, piece.bytes.data(), piece.bytes.size())) {
                ::shutdown(from_, SHUT_RD);
                return;
            }
        }
    }

    int from_, to_;
    std::chrono::microseconds delay_;
    std::thread writer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Piece> queue_;
    bool ended_ = false;
};

} // namespace

// The destructor shuts both sockets first so that recv returns in both pipes, then joins the
// threads, and closes the descriptors only once no thread uses them.
struct PgWireProxy::Connection {
    int client = -1, server = -1;
    std::thread up, down;
    ~Connection()
    {
        ::shutdown(client, SHUT_RDWR);
        ::shutdown(server, SHUT_RDWR);
        if (up.joinable())
            up.join();
        if (down.joinable())
            down.join();
        ::close(client);
        ::close(server);
    }
};

PgWireProxy::PgWireProxy(const cs::ConnectionConfig& upstream, std::chrono::microseconds delay) : upstream_(upstream), delay_(delay)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back the one it chose.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (listener_ >= 0)
            ::close(listener_);
        // The error raised carries the strerror text of errno.
        cs::RaiseError(QStringLiteral("代理无法在 127.0.0.1 上监听：%1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    port_ = ntohs(address.sin_port);
    // The accept thread starts last, after the listener and port_ are ready.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

PgWireProxy::~PgWireProxy()
{
    // stopping_ is set before the shutdown, so the accept failure the shutdown causes ends the
    // loop instead of being retried.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR); // wakes accept()
    acceptor_.join();
    ::close(listener_);
    std::lock_guard lock(mutex_);
    // The acceptor has already been joined, so no connection can be added while the list is
    // cleared.
    connectionList_.clear(); // each closes its sockets and joins its threads
}

cs::ConnectionConfig PgWireProxy::config() const
{
    // Everything other than the server and port, such as the database and user, is kept from the
    // upstream configuration.
    cs::ConnectionConfig c = upstream_;
    c.server = QStringLiteral("127.0.0.1");
    c.port = port_;
    return c;
}

void PgWireProxy::acceptLoop()
{
    for (;;) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) {
            // An accept interrupted by a signal is retried unless the proxy is stopping; any other
            // error ends the loop.
            if (stopping_ || errno != EINTR)
                return;
            continue;
        }
        noDelay(client);
        // If the upstream connect fails, the client is closed and not counted in connections_.
        const int server = connectTo(upstream_);
        if (server < 0) {
            ::close(client);
            continue;
        }
        ++connections_;
        auto c = std::make_unique<Connection>();
        c->client = client;
        c->server = server;
        // The server's answer to an encryption request comes before anything
        // else it sends; the client waits for it, so the count stops before
        // the first encrypted byte is read.
        auto stream = std::make_shared<ClientStream>();
        // This counts encryption requests still waiting for their one-byte answer and is shared by
        // both threads of the connection.
        auto answersAwaited = std::make_shared<std::atomic<int>>(0);
        c->up = std::thread([this, client, server, stream, answersAwaited] {
            Pipe(client, server, delay_).run([&](const char* p, size_t n) {
                const ClientStream::Seen seen = stream->feed(p, n);
                if (seen.encryptionRequest)
                    ++*answersAwaited;
                roundTrips_ += seen.roundTrips;
            });
        });
        c->down = std::thread([this, client, server, stream, answersAwaited] {
            Pipe(server, client, delay_).run([&](const char* p, size_t n) {
                // Each pending request consumes one byte of the server's reply. 'N' is a refusal
                // and parsing goes on; any other byte means encryption follows, so counting stops.
                for (; n > 0 && *answersAwaited > 0; ++p, --n) {
                    --*answersAwaited;
                    if (*p != 'N')
                        stream->stop();
                }
            });
        });
        // The list is guarded by the same mutex under which the destructor clears it.
        std::lock_guard lock(mutex_);
        connectionList_.push_back(std::move(c));
    }
}

} // namespace bench
