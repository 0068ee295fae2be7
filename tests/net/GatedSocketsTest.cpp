// The stepped rig's sockets: what a loopback server answers is read only at the next gate between frames, so that a
// frame never reads an answer that happened to come while it ran. Every wait is bounded by wall time.

#include "net/RawClient.h"
#include "support/net/GatedSockets.h"
#include "support/net/ServerPeer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using net_test::Eventually;
using net_test::RawClient;

TEST(GatedSocketsTest, AnAnswerIsReadOnlyAfterTheNextGateAndTheEndOnlyAfterWhatCameBeforeIt) {
    peers::ServerPeer peer;
    peer.greetOnConnect(false);
    peer.on(5, 3, [](const wire::ClientFrame&) {
        return std::vector<peers::ServerPeer::Reply>{{5, 3, std::vector<std::uint8_t>(16, 7)}};
    });
    peers::GatedSocketFactory factory;
    const std::optional<engine::net::Address> at = factory.resolve(peers::ServerPeer::kHost);
    ASSERT_TRUE(at);
    const std::shared_ptr<engine::net::TcpSocket> socket = factory.createTcp(*at);
    ASSERT_TRUE(socket->connect(*at, peer.port(), 5.0f).ok());
    // Before its first gate a socket reads straight through, as the system's.
    factory.gate();

    const std::vector<std::uint8_t> request = RawClient::Frame(5, 3);
    ASSERT_TRUE(socket->sendAll(request).ok());
    ASSERT_TRUE(Eventually([&] { return peer.requestCount() == 1 && peer.settled(); }));
    // Answered and written, and still not read: the frame that sent it runs on without it.
    std::uint8_t buffer[256];
    EXPECT_EQ(socket->available(), 0);
    EXPECT_EQ(socket->receive(buffer, sizeof buffer), engine::net::TcpSocket::kWouldBlock);
    ASSERT_TRUE(Eventually([&] {
        factory.gate();
        return socket->available() > 0;
    }));
    const int answer = socket->available();
    EXPECT_EQ(socket->receive(buffer, sizeof buffer), answer);

    // The server ends the connection after one more answer: the answer is read first, then the end.
    ASSERT_TRUE(socket->sendAll(request).ok());
    ASSERT_TRUE(Eventually([&] { return peer.requestCount() == 2 && peer.settled(); }));
    peer.closeConnection();
    ASSERT_TRUE(Eventually([&] {
        factory.gate();
        return socket->available() == answer;
    }));
    EXPECT_TRUE(socket->connected());
    EXPECT_EQ(socket->receive(buffer, sizeof buffer), answer);
    ASSERT_TRUE(Eventually([&] {
        factory.gate();
        return socket->receive(buffer, sizeof buffer) == 0;
    }));
    EXPECT_FALSE(socket->connected());
}

}  // namespace
