/*
 * Exercises an in-memory network in which the test plays the server. An endpoint decides how
 * connects to a host and port are answered, a socket made by the network connects to it, and a
 * peer handle delivers bytes to that socket and shows what it wrote. Delays count calls of
 * onFrame(), which the test makes itself, so a delayed connect has to wait on a worker while the
 * test thread moves the frames on.
 */
#include "engine/net/NetFrames.h"
#include "engine/tasks/Worker.h"
#include "engine/testkit/FakeNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {
namespace {

using testing::NetFrames;
using testing::waitFor;
using testkit::FakeNetwork;

// A result that is not positive becomes empty text, so would-block, close and failure look alike
// here. Tests that need the difference call receive() directly.
std::string receiveText(TcpSocket& socket, std::size_t max) {
    std::vector<std::uint8_t> buf(max);
    const int n = socket.receive(buf.data(), buf.size());
    return n > 0 ? std::string(buf.begin(), buf.begin() + n) : std::string();
}

std::vector<std::uint8_t> fakeNetBytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(FakeNetwork, AcceptedConnectionCarriesBytesBothWaysUntilThePeerCloses) {
    FakeNetwork net;
    FakeNetwork::Peer peer = net.endpoint("game.local", 7000).accept().peer();
    peer.deliver("hello");  // before the connect: kept for the connection

    const auto address = net.resolve("game.local");
    ASSERT_TRUE(address);
    auto socket = net.createTcp(*address);
    ASSERT_TRUE(socket->connect(*address, 7000).ok());
    EXPECT_TRUE(socket->connected());
    EXPECT_TRUE(peer.connected());

    EXPECT_EQ(socket->available(), 5);
    EXPECT_EQ(receiveText(*socket, 3), "hel");
    EXPECT_EQ(receiveText(*socket, 10), "lo");
    std::uint8_t buf[4];
    EXPECT_EQ(socket->receive(buf, sizeof buf), TcpSocket::kWouldBlock);

    ASSERT_TRUE(socket->sendAll(fakeNetBytes("ping")).ok());
    ASSERT_TRUE(socket->sendAll(fakeNetBytes("!")).ok());
    EXPECT_EQ(peer.writtenText(), "ping!");
    peer.clearWritten();
    EXPECT_TRUE(peer.written().empty());

    // Bytes delivered before the close are still read first; only then does a read give 0, and a
    // later send fails with Reset.
    peer.deliver("last");
    peer.close();
    EXPECT_EQ(receiveText(*socket, 10), "last");
    EXPECT_EQ(socket->receive(buf, sizeof buf), 0);
    EXPECT_FALSE(socket->connected());
    EXPECT_EQ(socket->sendAll(fakeNetBytes("x")).kind, SocketErrorKind::Reset);
}

TEST(FakeNetwork, RefusalsAndResolution) {
    FakeNetwork net;
    net.endpoint("up", 1).accept();
    net.endpoint("down", 2).refuse();
    // Resolving needs an endpoint for the host, but not a willing one: "down" resolves although it
    // refuses connects.
    EXPECT_FALSE(net.resolve("nowhere"));
    const Address up = *net.resolve("up");
    const Address down = *net.resolve("down");
    auto socket = net.createTcp(up);

    EXPECT_EQ(socket->connect(down, 2).kind, SocketErrorKind::Refused);
    EXPECT_EQ(socket->connect(up, 99).kind, SocketErrorKind::Refused);  // no endpoint on that port
    net.refuseNextConnect();
    EXPECT_EQ(socket->connect(up, 1).kind, SocketErrorKind::Refused);
    EXPECT_EQ(socket->lastError().kind, SocketErrorKind::Refused);
    EXPECT_FALSE(socket->connected());
    EXPECT_TRUE(socket->connect(up, 1).ok());  // the same object, once the refusal is used up
    // Two connects named this endpoint but one is counted: the one used up by refuseNextConnect()
    // is left out. Asking for the same host and port again gives the existing endpoint with its
    // counts.
    EXPECT_EQ(net.endpoint("up", 1).connectAttempts(), 1);
    EXPECT_EQ(net.endpoint("up", 1).acceptedCount(), 1);
    EXPECT_EQ(net.endpoint("down", 2).connectAttempts(), 1);
}

TEST(FakeNetwork, EachConnectGetsAFreshConnection) {
    FakeNetwork net;
    FakeNetwork::Endpoint& endpoint = net.endpoint("h", 5);
    const Address address = *net.resolve("h");
    auto socket = net.createTcp(address);
    ASSERT_TRUE(socket->connect(address, 5).ok());
    FakeNetwork::Peer first = endpoint.peer();
    ASSERT_TRUE(socket->sendAll(fakeNetBytes("one")).ok());

    // Connecting a connected socket ends its first connection. The handle taken earlier stays with
    // that one, so "one" and "two" land in different peers, and peer() has to be asked again after
    // a new connect.
    ASSERT_TRUE(socket->connect(address, 5).ok());
    FakeNetwork::Peer second = endpoint.peer();
    ASSERT_TRUE(socket->sendAll(fakeNetBytes("two")).ok());
    EXPECT_TRUE(first.clientClosed());
    EXPECT_EQ(first.writtenText(), "one");
    EXPECT_EQ(second.writtenText(), "two");
    EXPECT_TRUE(second.connected());

    socket->shutdownBoth();
    EXPECT_TRUE(second.clientClosed());
    EXPECT_FALSE(socket->connected());
}

TEST(FakeNetwork, DelayedConnectAnswersAfterTheFramesOnAThreadedWorker) {
    NetFrames f;
    FakeNetwork net;
    FakeNetwork::Endpoint& endpoint = net.endpoint("slow", 9).accept().afterFrames(3);
    const Address address = *net.resolve("slow");
    auto socket = net.createTcp(address);
    Workers workers(WorkerPolicy::Threaded);
    // Shared and captured by value, so the task can still write the flag if the test has given up
    // waiting. The release store pairs with the acquire loads below.
    auto done = std::make_shared<std::atomic<bool>>(false);
    ASSERT_TRUE(workers.start(WorkerKind::Connect, [socket, address, done] {
        socket->connect(address, 9);
        done->store(true, std::memory_order_release);
    }));
    // The delay counts from the frame in which the connect began.
    ASSERT_TRUE(waitFor([&] { return endpoint.connectAttempts() == 1; }));
    for (int i = 0; i < 2; ++i) {
        f.step();
        net.onFrame();
    }
    EXPECT_FALSE(done->load(std::memory_order_acquire));  // the worker cannot answer before the third frame
    EXPECT_FALSE(socket->connected());
    // The third onFrame() completes the delay of 3 and lets the worker's connect return. Stepping
    // f does not move the network on, so both calls are made for each frame.
    f.step();
    net.onFrame();
    ASSERT_TRUE(waitFor([&] { return done->load(std::memory_order_acquire); }));
    EXPECT_TRUE(socket->connected());
    EXPECT_EQ(net.frames(), 3);
}

TEST(FakeNetwork, DelayedConnectOnTheMainThreadFailsLoudly) {
    NetFrames f;  // captures the log
    FakeNetwork net;
    net.endpoint("slow", 9).afterFrames(1);
    const Address address = *net.resolve("slow");
    auto socket = net.createTcp(address);
    // This thread is also the one that would call onFrame(), so a wait here could not end. The
    // connect fails with Other and an error in the log instead.
    EXPECT_EQ(socket->connect(address, 9).kind, SocketErrorKind::Other);
    EXPECT_TRUE(f.loggedContaining(LogLevel::Error, "afterFrames"));
    EXPECT_FALSE(socket->connected());
}

}  // namespace
}  // namespace engine::net
