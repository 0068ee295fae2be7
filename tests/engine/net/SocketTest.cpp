/*
 * Tests real sockets and name resolution over loopback, with a small listener thread as the other
 * end. Connects can block, so they are handed to a worker and awaited through an atomic flag;
 * reads do not block, so the tests poll them until bytes, a close or a failure shows up. The
 * listener's echo thread ends when the client's connection does. Declare the listener before the
 * sockets: they are then destroyed first, and the join in its destructor can return.
 */
#include "engine/net/NetFrames.h"
#include "engine/net/Socket.h"
#include "engine/tasks/Worker.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine::net {
namespace {

using testing::waitFor;

// A loopback TCP listener on an ephemeral port. It binds at once; listen() starts accepting connections, and
// until then connects are refused while the port stays ours.
class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        // The bind above asks for port 0, meaning any free port; this finds out which one was
        // given.
        EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len), 0);
        port = ntohs(addr.sin_port);
    }
    ~Listener() {
        ::shutdown(fd_, SHUT_RDWR);
        // The shutdown makes a blocked accept() return with an error, which ends the thread. The
        // descriptor is closed only after the join, so the thread does not use a closed one.
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }

    // Serves one connection on a thread: echoes everything back, or sends `greeting` and closes.
    void serveOne(bool echo, std::string greeting = {}) {
        // Done here and not on the thread, so a connect made right after this call is queued and
        // not refused.
        ASSERT_EQ(::listen(fd_, 4), 0);
        thread_ = std::thread([this, echo, greeting] {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            if (echo) {
                char buf[4096];
                for (;;) {
                    const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                    if (n <= 0) break;
                    // MSG_NOSIGNAL turns a write to a closed client into an error return, where
                    // the signal would end the test process.
                    if (::send(c, buf, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) break;
                }
            } else {
                ::send(c, greeting.data(), greeting.size(), MSG_NOSIGNAL);
            }
            ::close(c);
        });
    }

    void listenWithoutAccepting() { ASSERT_EQ(::listen(fd_, 0), 0); }

    std::uint16_t port = 0;

private:
    int fd_ = -1;
    std::thread thread_;
};

// Runs one connect on a threaded connect worker and waits for its done flag, as the game's connect does.
SocketError connectOnWorker(Workers& workers, const std::shared_ptr<TcpSocket>& socket, const Address& address,
                            std::uint16_t port) {
    // Both are shared so that the task can still write to them if this function has given up
    // waiting. The result is written before the release store and read after the acquire load, so
    // it is complete once the flag is seen.
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<SocketError>();
    const bool started = workers.start(WorkerKind::Connect, [socket, address, port, done, result] {
        *result = socket->connect(address, port, 5.0f);
        done->store(true, std::memory_order_release);
    });
    EXPECT_TRUE(started);
    EXPECT_TRUE(waitFor([&] { return done->load(std::memory_order_acquire); }));
    return *result;
}

std::vector<std::uint8_t> socketBytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Resolve, NumericAddressesAndLocalhost) {
    const auto v4 = resolveFirst("127.0.0.1");
    ASSERT_TRUE(v4);
    EXPECT_EQ(v4->family(), AF_INET);
    EXPECT_EQ(v4->text(), "127.0.0.1");
    EXPECT_EQ(v4->sockaddrLength(), sizeof(sockaddr_in));

    const auto v6 = resolveFirst("::1");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->family(), AF_INET6);
    EXPECT_EQ(v6->text(), "::1");

    const auto local = resolveFirst("localhost");
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->text() == "127.0.0.1" || local->text() == "::1") << local->text();

    EXPECT_FALSE(resolveFirst(""));
    EXPECT_FALSE(resolveFirst(std::string_view("127.0.0.1\0x", 11)));
}

TEST(TcpSocket, EchoOverLoopbackWithPartialReads) {
    Listener listener;
    listener.serveOne(true);
    Workers workers(WorkerPolicy::Threaded);
    PosixSocketFactory factory;
    const auto address = factory.resolve("127.0.0.1");
    ASSERT_TRUE(address);
    auto socket = factory.createTcp(*address);
    EXPECT_FALSE(socket->connected());

    const SocketError e = connectOnWorker(workers, socket, *address, listener.port);
    ASSERT_TRUE(e.ok()) << e.message;
    EXPECT_TRUE(socket->connected());
    std::uint8_t buf[64];
    EXPECT_EQ(socket->receive(buf, sizeof buf), TcpSocket::kWouldBlock);

    ASSERT_TRUE(socket->sendAll(socketBytes("hello, echo")).ok());
    // TCP may hand over the echo in parts, so this waits for all 11 bytes; reading 4 of them then
    // leaves 7.
    ASSERT_TRUE(waitFor([&] { return socket->available() == 11; }));
    std::string got;
    int n = socket->receive(buf, 4);
    ASSERT_EQ(n, 4);
    got.append(reinterpret_cast<char*>(buf), 4);
    EXPECT_EQ(socket->available(), 7);
    n = socket->receive(buf, sizeof buf);
    ASSERT_EQ(n, 7);
    got.append(reinterpret_cast<char*>(buf), 7);
    EXPECT_EQ(got, "hello, echo");
    EXPECT_EQ(socket->receive(buf, sizeof buf), TcpSocket::kWouldBlock);
    // No room for bytes gives would-block and not 0, because 0 means that the peer has closed.
    EXPECT_EQ(socket->receive(buf, 0), TcpSocket::kWouldBlock);

    // A larger message, small enough for the loopback buffers, comes back whole across several reads.
    std::vector<std::uint8_t> big(100'000);
    // The low byte of i * 7 repeats only after 256 steps, so lost or swapped stretches show up in
    // the comparison unless they are off by a multiple of that.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(socket->sendAll(big).ok());
    std::vector<std::uint8_t> back;
    std::vector<std::uint8_t> chunk(30'000);
    int reads = 0;
    EXPECT_TRUE(waitFor([&] {
        const int r = socket->receive(chunk.data(), chunk.size());
        if (r > 0) {
            back.insert(back.end(), chunk.begin(), chunk.begin() + r);
            ++reads;
        }
        // A close or a failure ends the wait as well, so the comparison below reports it without
        // the time bound running out first.
        return back.size() >= big.size() || r == 0 || r == TcpSocket::kFailed;
    }));
    EXPECT_EQ(back, big);
    // 100000 bytes at no more than 30000 a read take at least four reads.
    EXPECT_GE(reads, 4);
    socket->shutdownBoth();
    EXPECT_FALSE(socket->connected());
}

TEST(TcpSocket, RefusedConnectThenTheSameObjectConnectsToALiveListener) {
    Listener listener;  // bound, not listening: refuses
    Workers workers(WorkerPolicy::Threaded);
    PosixSocketFactory factory;
    const Address address = *resolveFirst("127.0.0.1");
    auto socket = factory.createTcp(address);

    const SocketError refused = connectOnWorker(workers, socket, address, listener.port);
    EXPECT_EQ(refused.kind, SocketErrorKind::Refused) << refused.message;
    EXPECT_EQ(refused.code, ECONNREFUSED);
    EXPECT_FALSE(refused.message.empty());
    EXPECT_FALSE(socket->connected());

    // The port stays the same and only now starts listening, so the second connect tests that a
    // refusal leaves the socket object usable.
    listener.serveOne(true);
    const SocketError ok = connectOnWorker(workers, socket, address, listener.port);
    ASSERT_TRUE(ok.ok()) << ok.message;
    EXPECT_TRUE(socket->connected());
    ASSERT_TRUE(socket->sendAll(socketBytes("again")).ok());
    std::uint8_t buf[16];
    int n = 0;
    ASSERT_TRUE(waitFor([&] { return (n = socket->receive(buf, sizeof buf)) > 0; }));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), static_cast<std::size_t>(n)), "again");
    socket->close();
}

TEST(TcpSocket, PeerCloseReadsZeroAndDisconnects) {
    Listener listener;
    listener.serveOne(false, "bye");
    Workers workers(WorkerPolicy::Inline);  // a plain blocking connect is fine against loopback
    const Address address = *resolveFirst("127.0.0.1");
    auto socket = std::make_shared<PosixTcpSocket>(address.family());
    ASSERT_TRUE(connectOnWorker(workers, socket, address, listener.port).ok());

    std::string got;
    int last = 0;
    std::uint8_t buf[8];
    // The greeting may come in several reads, so it is gathered until 0 tells that the peer has
    // closed.
    ASSERT_TRUE(waitFor([&] {
        last = socket->receive(buf, sizeof buf);
        if (last > 0) got.append(reinterpret_cast<char*>(buf), static_cast<std::size_t>(last));
        return last == 0 || last == TcpSocket::kFailed;
    }));
    EXPECT_EQ(last, 0);
    EXPECT_EQ(got, "bye");
    EXPECT_FALSE(socket->connected());

    socket->close();
    socket->close();  // twice is harmless
    socket->shutdownBoth();
    // After the socket's own close a read fails with NotConnected, unlike the 0 that follows a
    // close by the peer, while available() gives a plain 0.
    EXPECT_EQ(socket->receive(buf, sizeof buf), TcpSocket::kFailed);
    EXPECT_EQ(socket->lastError().kind, SocketErrorKind::NotConnected);
    EXPECT_EQ(socket->sendAll(socketBytes("x")).kind, SocketErrorKind::NotConnected);
    EXPECT_EQ(socket->available(), 0);
}

TEST(TcpSocket, ConnectGivesUpAfterItsTimeOut) {
    // A listener that never accepts, with its queue filled, drops further handshakes unanswered.
    Listener listener;
    listener.listenWithoutAccepting();
    const Address address = *resolveFirst("127.0.0.1");
    std::vector<std::unique_ptr<PosixTcpSocket>> fillers;
    SocketError e;
    // The fillers stay in the vector so that their places in the queue stay taken. The loop ends
    // at the first time-out, after at most eight tries of 0.2 s, and back() is then the socket
    // that timed out.
    for (int i = 0; i < 8 && e.kind != SocketErrorKind::TimedOut; ++i) {
        fillers.push_back(std::make_unique<PosixTcpSocket>(AF_INET));
        e = fillers.back()->connect(address, listener.port, 0.2f);
    }
    EXPECT_EQ(e.kind, SocketErrorKind::TimedOut) << e.message;
    EXPECT_FALSE(fillers.back()->connected());
}

TEST(TcpSocket, ANamedAddressCannotBeConnected) {
    PosixTcpSocket socket(AF_INET);
    // The address holds a name only, and connect() does not look it up: it fails with
    // InvalidAddress and keeps the same kind in lastError().
    const SocketError e = socket.connect(Address::named("game.example"), 80);
    EXPECT_EQ(e.kind, SocketErrorKind::InvalidAddress);
    EXPECT_EQ(socket.lastError().kind, SocketErrorKind::InvalidAddress);
    EXPECT_FALSE(socket.connected());
}

}  // namespace
}  // namespace engine::net
