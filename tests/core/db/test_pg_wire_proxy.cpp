// The proxy the benchmarks count round trips with: it must count exactly the
// messages the server answers, however the client's bytes are cut into
// writes, pass the answers back unchanged and hold messages back when asked.
#include "PgWireProxy.h"
#include "support/CompanyDb.h"

#include <QSqlQuery>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class PgWireProxyTest : public cs::test::CompanyTest {
protected:
    void SetUp() override
    {
        if (backend() != cs::Backend::Postgres)
            GTEST_SKIP() << "the proxy stands in front of PostgreSQL";
        CompanyTest::SetUp();
    }
};

// A client speaking the protocol itself, so that the test decides how its
// messages are cut into writes.
class RawClient {
public:
    explicit RawClient(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(quint16(port));
        EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    }
    ~RawClient() { ::close(fd_); }

    static std::string int32(quint32 v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
    static std::string untyped(const std::string& body) { return int32(quint32(body.size() + 4)) + body; }
    static std::string typed(char type, const std::string& body) { return type + int32(quint32(body.size() + 4)) + body; }

    void send(const std::string& bytes, bool bytePerWrite = false)
    {
        if (!bytePerWrite) {
            ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
            return;
        }
        for (char c : bytes)
            ASSERT_EQ(::send(fd_, &c, 1, 0), 1);
    }
    char readByte()
    {
        char c = 0;
        EXPECT_EQ(::recv(fd_, &c, 1, MSG_WAITALL), 1);
        return c;
    }
    // Reads the server's messages up to ReadyForQuery ('Z'); returns their types.
    std::string readUntilReady()
    {
        std::string types;
        for (;;) {
            char header[5];
            if (::recv(fd_, header, 5, MSG_WAITALL) != 5)
                return types + '!';
            const quint32 length = quint32((unsigned char)header[1]) << 24 | quint32((unsigned char)header[2]) << 16
                                   | quint32((unsigned char)header[3]) << 8 | quint32((unsigned char)header[4]);
            std::string body(length - 4, '\0');
            if (!body.empty() && ::recv(fd_, body.data(), body.size(), MSG_WAITALL) != ssize_t(body.size()))
                return types + '!';
            types += header[0];
            if (header[0] == 'Z')
                return types;
        }
    }

private:
    int fd_ = -1;
};

TEST_P(PgWireProxyTest, CountsPlainStatementsAndForwardsTheirAnswers)
{
    bench::PgWireProxy proxy(config_);
    Tdm dm(proxy.config(), QStringLiteral("through_proxy"));
    proxy.resetRoundTrips();
    QSqlQuery q(dm.adoc);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(q.exec(QStringLiteral("select %1 * 7").arg(i)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), i * 7);
    }
    EXPECT_EQ(proxy.roundTrips(), 3);
    EXPECT_EQ(proxy.connections(), 1);
}

// Startup after a refused SSL request, a simple query cut into one-byte
// writes, and two extended exchanges in one write: a round trip each.
TEST_P(PgWireProxyTest, ReadsMessagesHoweverTheyAreCut)
{
    bench::PgWireProxy proxy(config_);
    RawClient c(proxy.port());
    c.send(RawClient::untyped(RawClient::int32(80877103)));
    ASSERT_EQ(c.readByte(), 'N') << "the private server runs without TLS";
    const std::string user = config_.user.toStdString(), database = config_.database.toStdString();
    c.send(RawClient::untyped(RawClient::int32(196608) + "user" + '\0' + user + '\0' + "database" + '\0' + database + '\0' + '\0'));
    ASSERT_EQ(c.readUntilReady().back(), 'Z') << "the private server trusts loopback clients";
    EXPECT_EQ(proxy.roundTrips(), 0) << "startup is not a round trip";

    c.send(RawClient::typed('Q', std::string("select 1") + '\0'), true);
    EXPECT_EQ(c.readUntilReady(), "TDCZ");
    EXPECT_EQ(proxy.roundTrips(), 1);

    const std::string parse = RawClient::typed('P', std::string("\0select 2\0\0\0", 12));
    const std::string bind = RawClient::typed('B', std::string("\0\0\0\0\0\0\0\0", 8));
    const std::string execute = RawClient::typed('E', std::string("\0\0\0\0\0", 5));
    const std::string sync = RawClient::typed('S', "");
    c.send(parse + bind + execute + sync + parse + bind + execute + sync);
    EXPECT_EQ(c.readUntilReady(), "12DCZ");
    EXPECT_EQ(c.readUntilReady(), "12DCZ");
    EXPECT_EQ(proxy.roundTrips(), 3);
    c.send(RawClient::typed('X', ""));
}

CS_ON_EVERY_BACKEND(PgWireProxyTest);

} // namespace
