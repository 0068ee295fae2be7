// The scriptable server peer with several clients at once, as a room server has them: raw loopback clients that
// write their frames in pieces, so that each connection's cutter is seen to keep its own unfinished bytes. Every
// wait is bounded by wall time.

#include "net/RawClient.h"
#include "support/net/CoopRoomServer.h"
#include "support/net/LoginRoad.h"
#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using net_test::Eventually;
using net_test::RawClient;
using peers::ServerPeer;

bool IsGreeting(const std::optional<ServerPeer::Reply>& r) { return r && r->main == 1 && r->sub == 1; }

// Replies up to the one of (main, sub).
std::optional<ServerPeer::Reply> Until(RawClient& c, std::uint8_t main, std::uint8_t sub) {
    for (std::optional<ServerPeer::Reply> r = c.Read(); r; r = c.Read())
        if (r->main == main && r->sub == sub) return r;
    return std::nullopt;
}

std::vector<std::uint8_t> GameLogin(std::u16string_view account) {
    return RawClient::Frame(1, 1, wire::Writer().i32(20205).text(account).text(u"pw").text(u"h").u8(0).bytes());
}

class ServerPeerConnectionsTest : public ::testing::Test {
protected:
    ServerPeerConnectionsTest() {
        // Each answer names the connection it was asked on, before the request's own bytes.
        peer.on(5, 3, [](const wire::ClientFrame& f) {
            std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(f.connection)};
            payload.insert(payload.end(), f.payload.begin(), f.payload.end());
            return std::vector<ServerPeer::Reply>{{5, 3, payload}};
        });
    }
    ServerPeer peer;
};

// A client that stops waiting once the reply it awaits has come (a stepped client runs its frames on then) must
// find the frames the server sent with that reply already there, however the server's thread is scheduled.
TEST_F(ServerPeerConnectionsTest, TheRepliesToOneRequestComeInOnePiece) {
    constexpr int kReplies = 24;
    peer.on(5, 4, [](const wire::ClientFrame&) {
        std::vector<ServerPeer::Reply> out;
        for (int i = 0; i < kReplies; ++i)
            out.push_back({5, 4, std::vector<std::uint8_t>(40, static_cast<std::uint8_t>(i))});
        return out;
    });
    RawClient c(peer.port());
    ASSERT_TRUE(c.connected());
    ASSERT_TRUE(IsGreeting(c.Read()));
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(c.Write(RawClient::Frame(5, 4)));
        ASSERT_TRUE(c.Read()) << "round " << round;
        for (int i = 1; i < kReplies; ++i) {
            const std::optional<ServerPeer::Reply> next = c.Read(0);
            ASSERT_TRUE(next) << "round " << round << ": reply " << i << " had not come with the first";
            EXPECT_EQ(next->payload.front(), i);
        }
    }
}

// A stepped client reads what came once the peer has settled: a connection just made settles only with its greeting
// written, at whatever point of the accept the peer's thread was when it was asked.
TEST_F(ServerPeerConnectionsTest, ANewConnectionSettlesOnlyWithItsGreetingWritten) {
    for (int round = 0; round < 300; ++round) {
        RawClient c(peer.port());
        ASSERT_TRUE(c.connected());
        ASSERT_TRUE(Eventually([&] { return peer.settled(); }));
        ASSERT_TRUE(IsGreeting(c.Read(0))) << "round " << round << ": settled before its greeting was written";
    }
}

TEST_F(ServerPeerConnectionsTest, InterleavedPartialFramesAreCutPerConnectionAndAnsweredToTheSender) {
    RawClient a(peer.port());
    ASSERT_TRUE(a.connected());
    ASSERT_TRUE(IsGreeting(a.Read()));
    RawClient b(peer.port());
    ASSERT_TRUE(b.connected());
    ASSERT_TRUE(IsGreeting(b.Read()));
    ASSERT_EQ(peer.openConnections(), (std::vector<int>{1, 2}));

    const std::vector<std::uint8_t> fa = RawClient::Frame(5, 3, {0xA1, 0xA2, 0xA3});
    const std::vector<std::uint8_t> fb = RawClient::Frame(5, 3, {0xB1});
    const std::span<const std::uint8_t> sa(fa), sb(fb);
    // Each cut leaves the other connection's frame unfinished: inside the header, inside the signature.
    ASSERT_TRUE(a.Write(sa.first(3)));
    ASSERT_TRUE(b.Write(sb.first(20)));
    ASSERT_TRUE(Eventually([&] { return peer.settled(); }));
    ASSERT_TRUE(a.Write(sa.subspan(3, 30)));
    ASSERT_TRUE(b.Write(sb.subspan(20)));
    const std::optional<ServerPeer::Reply> toB = b.Read();
    ASSERT_TRUE(a.Write(sa.subspan(33)));
    const std::optional<ServerPeer::Reply> toA = a.Read();

    ASSERT_TRUE(toA && toB);
    EXPECT_EQ(toA->payload, (std::vector<std::uint8_t>{1, 0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(toB->payload, (std::vector<std::uint8_t>{2, 0xB1}));
    const std::vector<wire::ClientFrame> requests = peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].connection, 2);
    EXPECT_EQ(requests[1].connection, 1);
    for (const wire::ClientFrame& f : requests) EXPECT_TRUE(f.signatureMatchesPayload);
    EXPECT_FALSE(peer.streamBroken());

    // A push to a named connection reaches that one only; a stalled answer keeps its sender.
    peer.sendTo(1, 9, 1, std::vector<std::uint8_t>{7});
    peer.stall();
    ASSERT_TRUE(b.Write(RawClient::Frame(5, 3, {0xB2})));
    ASSERT_TRUE(Eventually([&] { return peer.requestCount() == 3; }));
    peer.resume();
    const std::optional<ServerPeer::Reply> pushed = a.Read();
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->main, 9);
    const std::optional<ServerPeer::Reply> resumed = b.Read();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->payload, (std::vector<std::uint8_t>{2, 0xB2}));
    EXPECT_TRUE(a.Quiet());
}

TEST_F(ServerPeerConnectionsTest, OneClosingMidFrameLeavesTheOtherServed) {
    RawClient a(peer.port());
    ASSERT_TRUE(IsGreeting(a.Read()));
    RawClient b(peer.port());
    ASSERT_TRUE(IsGreeting(b.Read()));

    const std::vector<std::uint8_t> fa = RawClient::Frame(5, 3, {0xA1});
    ASSERT_TRUE(a.Write(std::span<const std::uint8_t>(fa).first(10)));
    a.Close();
    ASSERT_TRUE(Eventually([&] { return peer.openConnections() == std::vector<int>{2}; }));

    ASSERT_TRUE(b.Write(RawClient::Frame(5, 3, {0xB1})));
    const std::optional<ServerPeer::Reply> answer = b.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->payload, (std::vector<std::uint8_t>{2, 0xB1}));
    // Sent without a connection named: the newest open one.
    peer.send(9, 2);
    const std::optional<ServerPeer::Reply> pushed = b.Read();
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->sub, 2);
    EXPECT_FALSE(peer.streamBroken()) << "the half frame went with its connection";
    EXPECT_EQ(peer.requestCount(), 1u);
    EXPECT_EQ(peer.connectionCount(), 2);
}

// The room server's seats shared on one port, as a local run's clients all reach the one second server its server
// list names: each login takes a seat, and what the server tells a seat goes on that seat's connection.
TEST(CoopRoomServerSharedSeats, EachLoginOnOnePortTakesASeatAndItsPushesFollowIt) {
    peers::CoopRoomServer server({{u"Ann", 20, 1}, {u"Bea", 20, 2}});
    server.ShareSeats(0);
    const auto login = [](std::uint32_t id) {
        return RawClient::Frame(1, 1, wire::Writer().text(u"acct").u32(id).u8(0).u8(0).bytes());
    };
    const auto loggedIn = [](RawClient& c) {
        const std::optional<ServerPeer::Reply> r = c.Read();
        return r && r->main == 1 && r->sub == 0 ? std::optional<std::uint8_t>(r->payload.at(0)) : std::nullopt;
    };
    RawClient a(server.Port(0)), b(server.Port(0));
    ASSERT_TRUE(IsGreeting(a.Read()) && IsGreeting(b.Read()));
    ASSERT_TRUE(a.Write(login(11)));
    ASSERT_EQ(loggedIn(a), 1);
    ASSERT_TRUE(b.Write(login(22)));
    ASSERT_EQ(loggedIn(b), 1);
    EXPECT_EQ(server.PlayerId(0), 11u);
    EXPECT_EQ(server.PlayerId(1), 22u);

    // A lobby line of the first seat: its answer to the sender, the line to the other seat's connection.
    ASSERT_TRUE(a.Write(RawClient::Frame(110, 1, wire::Writer().u8(1).u8(1).text(u"hi").bytes())));
    const std::optional<ServerPeer::Reply> answer = a.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->sub, 1);
    const std::optional<ServerPeer::Reply> line = b.Read();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->main, 110);
    EXPECT_EQ(line->sub, 0);
    EXPECT_TRUE(a.Quiet()) << "the sender does not hear its own line";

    // Every seat held: a third player is refused; the first one reconnecting takes its own seat back.
    RawClient c(server.Port(0));
    ASSERT_TRUE(IsGreeting(c.Read()));
    ASSERT_TRUE(c.Write(login(33)));
    EXPECT_EQ(loggedIn(c), 0);
    a.Close();
    RawClient again(server.Port(0));
    ASSERT_TRUE(IsGreeting(again.Read()));
    ASSERT_TRUE(again.Write(login(11)));
    ASSERT_EQ(loggedIn(again), 1);
    ASSERT_TRUE(b.Write(RawClient::Frame(110, 1, wire::Writer().u8(1).u8(1).text(u"back?").bytes())));
    ASSERT_TRUE(b.Read());
    const std::optional<ServerPeer::Reply> relayed = again.Read();
    ASSERT_TRUE(relayed);
    EXPECT_EQ(relayed->main, 110);
    EXPECT_TRUE(c.Quiet()) << "the refused connection is nobody's seat";
}

// A lost link of one of the seats sharing a port drops that seat's connection, not the port's newest, and the
// other member of its room hears that it left.
TEST(CoopRoomServerSharedSeats, ALostLinkDropsTheSeatsOwnConnection) {
    peers::CoopRoomServer server({{u"Ann", 20, 1}, {u"Bea", 20, 2}});
    server.ShareSeats(0);
    RawClient a(server.Port(0)), b(server.Port(0));
    ASSERT_TRUE(IsGreeting(a.Read()) && IsGreeting(b.Read()));
    // A request and its answer, which comes back under the request's kind (a login's under (1,0)).
    const auto ask = [](RawClient& c, std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        if (!c.Write(RawClient::Frame(main, sub, w.bytes()))) return false;
        const std::optional<ServerPeer::Reply> r = c.Read();
        return r && r->main == main && r->sub == (main == 1 ? 0 : sub) && !r->payload.empty();
    };
    ASSERT_TRUE(ask(a, 1, 1, wire::Writer().text(u"acct").u32(11).u8(0).u8(0)));
    ASSERT_TRUE(ask(b, 1, 1, wire::Writer().text(u"acct").u32(22).u8(0).u8(0)));
    ASSERT_TRUE(ask(a, 120, 2, wire::Writer().u8(1).u16(1).u16(0).text(u"").text(u"")));
    const std::uint32_t room = server.RoomIdOf(0);
    ASSERT_NE(room, 0u);
    ASSERT_TRUE(ask(b, 120, 5, wire::Writer().i32(static_cast<std::int32_t>(room)).text(u"").u8(1)));
    ASSERT_EQ(server.Members(room).size(), 2u);
    // The host hears of the guest: its place, then its record.
    for (const std::uint8_t sub : {6, 39}) {
        const std::optional<ServerPeer::Reply> told = a.Read();
        ASSERT_TRUE(told && told->main == 120 && told->sub == sub);
    }
    const std::vector<int> before = server.Peer(0).openConnections();
    ASSERT_EQ(before.size(), 2u);

    server.ResetSeat(0);
    ASSERT_TRUE(Eventually([&] { return server.Peer(0).openConnections() == std::vector<int>{before[1]}; }));
    const std::optional<ServerPeer::Reply> left = b.Read();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->main, 120);
    EXPECT_EQ(left->sub, 3);
    EXPECT_EQ(wire::Reader(left->payload).i32(), 11);
}

// The login road with two clients on one game server: each connection is its own player, whichever logged in last.
TEST(LoginRoadConnections, EachConnectionPlaysTheAccountThatLoggedInOnIt) {
    peers::LoginRoad road;
    ServerPeer game, second;
    road.Install(game, second);
    // Asks answered with the account the road reads for the connection.
    game.on(9, 9, [&road](const wire::ClientFrame& f) {
        return std::vector<ServerPeer::Reply>{{9, 9, wire::Writer().text(road.AccountOf(f)).bytes()}};
    });
    second.on(9, 9, [&road](const wire::ClientFrame& f) {
        return std::vector<ServerPeer::Reply>{{9, 9, wire::Writer().text(road.AccountOnSecond(f)).bytes()}};
    });
    const auto accountIn = [](const std::optional<ServerPeer::Reply>& r) {
        wire::Reader reader(r ? std::span<const std::uint8_t>(r->payload) : std::span<const std::uint8_t>());
        return reader.text();
    };
    RawClient ann(game.port()), bob(game.port());
    ASSERT_TRUE(IsGreeting(ann.Read()) && IsGreeting(bob.Read()));
    ASSERT_TRUE(ann.Write(GameLogin(u"ann")));
    const std::optional<ServerPeer::Reply> annIn = Until(ann, 1, 0);
    ASSERT_TRUE(Until(ann, 2, 1)) << "a new player names its character";
    ASSERT_TRUE(bob.Write(GameLogin(u"bob")));
    const std::optional<ServerPeer::Reply> bobIn = Until(bob, 1, 0);
    ASSERT_TRUE(Until(bob, 2, 1));
    ASSERT_TRUE(annIn && bobIn);
    EXPECT_NE(wire::Reader(std::span(annIn->payload).subspan(1)).i32(),
              wire::Reader(std::span(bobIn->payload).subspan(1)).i32())
        << "two players";

    // The first player names its character after the second logged in: the name is the first one's.
    ASSERT_TRUE(ann.Write(RawClient::Frame(2, 2, wire::Writer().text(u"Annie").bytes())));
    const std::optional<ServerPeer::Reply> created = Until(ann, 2, 2);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->payload.at(0), 1);
    const auto accounts = road.Accounts();
    EXPECT_EQ(accounts.at(u"ann").characterName, u"Annie");
    EXPECT_EQ(accounts.at(u"bob").characterName, u"");
    for (auto [client, account] : {std::pair{&ann, u"ann"}, std::pair{&bob, u"bob"}}) {
        ASSERT_TRUE(client->Write(RawClient::Frame(9, 9)));
        EXPECT_EQ(accountIn(Until(*client, 9, 9)), account);
    }

    // The second server's logins name their accounts the same way.
    RawClient bobSecond(second.port()), annSecond(second.port());
    ASSERT_TRUE(IsGreeting(bobSecond.Read()) && IsGreeting(annSecond.Read()));
    for (auto [client, account] : {std::pair{&bobSecond, u"bob"}, std::pair{&annSecond, u"ann"}}) {
        ASSERT_TRUE(client->Write(RawClient::Frame(1, 1, wire::Writer().text(account).u32(7).u8(0).u8(0).bytes())));
        ASSERT_TRUE(Until(*client, 1, 0));
    }
    for (auto [client, account] : {std::pair{&bobSecond, u"bob"}, std::pair{&annSecond, u"ann"}}) {
        ASSERT_TRUE(client->Write(RawClient::Frame(9, 9)));
        EXPECT_EQ(accountIn(Until(*client, 9, 9)), account);
    }
}

// A partner player's thread that pushes to a connection while its request is answered (its answer to a line it was
// just sent): the request's own reply reaches the client first, as it would from a server across a network.
TEST_F(ServerPeerConnectionsTest, APushFromAnotherThreadWhileARequestIsAnsweredFollowsItsReply) {
    RawClient a(peer.port());
    ASSERT_TRUE(a.connected());
    ASSERT_TRUE(IsGreeting(a.Read()));
    peer.on(5, 4, [this](const wire::ClientFrame& f) {
        std::thread partner([&] { peer.sendTo(f.connection, 9, 9, std::vector<std::uint8_t>{7}); });
        partner.join();
        return std::vector<ServerPeer::Reply>{{5, 4, {}}};
    });
    ASSERT_TRUE(a.Write(RawClient::Frame(5, 4, {})));
    const std::optional<ServerPeer::Reply> first = a.Read();
    const std::optional<ServerPeer::Reply> second = a.Read();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->main, 5);
    EXPECT_EQ(second->main, 9);
    EXPECT_EQ(second->payload, (std::vector<std::uint8_t>{7}));
}

}  // namespace

// A room server's seat logged in as an account of the login road is that account's player in the records the others
// get: the name, level and leader its player data gives now, a team changed since included. A seat the road does not
// know keeps the player it was given.
TEST(CoopRoomServerPlayers, ASeatOfAnAccountIsThePlayerItsDataGivesAndAnUnknownOneKeepsItsOwn) {
    peers::LoginRoad road;
    road.SetReturningPlayers(u"Annie");
    road.SetNewPlayersStartTutorial(false);
    // The generated team leads with its first card; the leader's place moves to the third (card 3) later.
    std::atomic<int> leaderSlot = 1;
    road.SetPlayerEdit([&leaderSlot](const std::u16string&, peers::LoginData& d) {
        d.role.lv = 33;
        d.teams[0].leaderSlot = static_cast<std::uint8_t>(leaderSlot.load());
    });
    ServerPeer game, second;
    road.Install(game, second);
    RawClient ann(game.port());
    ASSERT_TRUE(IsGreeting(ann.Read()));
    ASSERT_TRUE(ann.Write(GameLogin(u"ann")));
    ASSERT_TRUE(Until(ann, 1, 0));
    ASSERT_EQ(road.CharacterData(u"ann")->LeaderCardId(), 1);

    peers::CoopRoomServer server({{u"Seat", 1, 50}, {u"Bob", 18, 60}});
    server.TakePlayersFrom(road);
    std::vector<ServerPeer::Reply> toBob;
    server.SetOutbox([&toBob](std::size_t seat, const ServerPeer::Reply& r) {
        if (seat == 1) toBob.push_back(r);
    });
    server.Request(0, wire::clientFrame(1, 1, wire::Writer().text(u"ann").u32(100001).u8(0).u8(0)));
    server.Request(1, wire::clientFrame(1, 1, wire::Writer().text(u"bob").u32(100009).u8(0).u8(0)));
    const auto opened =
        server.Request(1, wire::clientFrame(120, 2, wire::Writer().u8(0).u16(7).u16(0).text(u"").text(u"")));
    wire::Reader openedReader(opened.at(0).payload);
    openedReader.u8();
    const std::int32_t room = openedReader.i32();
    struct Shown {
        std::uint32_t id = 0;
        std::uint8_t level = 0;
        std::u16string name;
        std::uint16_t card = 0;
        bool operator==(const Shown&) const = default;
    };
    const auto read = [](wire::Reader& r) {
        Shown m;
        m.id = static_cast<std::uint32_t>(r.i32());
        m.level = r.u8();
        m.name = r.text();
        m.card = r.u16();
        r.u8();
        return m;
    };
    // Ann joins: Bob hears her as her data has her, and she sees Bob as the server was given him.
    const auto joined = [&] {
        toBob.clear();
        const auto replies = server.Request(0, wire::clientFrame(120, 5, wire::Writer().i32(room).text(u"")));
        wire::Reader r(replies.at(0).payload);
        EXPECT_EQ(r.u8(), 0);
        r.i32();
        r.u16();
        r.i32();
        r.u16();
        r.text();
        r.text();
        EXPECT_EQ(r.u8(), 1);
        EXPECT_EQ(read(r), (Shown{100009, 18, u"Bob", 60}));
        EXPECT_FALSE(r.failed());
        for (const ServerPeer::Reply& p : toBob)
            if (p.main == 120 && p.sub == 39) {
                wire::Reader pushed(p.payload);
                return read(pushed);
            }
        return Shown{};
    };
    EXPECT_EQ(joined(), (Shown{100001, 33, u"Annie", 1}));
    // A new leader is the one the next record carries.
    leaderSlot = 3;
    server.Request(0, wire::clientFrame(120, 3, wire::Writer().u8(0)));
    EXPECT_EQ(joined(), (Shown{100001, 33, u"Annie", 3}));
}
