// The test second server running a co-op battle for two players speaking the wire on loopback: the start to the
// host and the others, the load wait, results relayed and checked, turn ends closed into one enemy state, a
// wipe-out handing the roll over, chat and locks relayed, a seat's link reset naming a new roller, the resume
// state and the end. Then this client in the room: its target lock reaches the other player as the server's
// (120,35), read back with the servers' codec.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "net/handlers/LURProtocol.h"
#include "rules/GFunction.h"
#include "support/net/CoopRoomServer.h"
#include "support/net/GameClockDriver.h"
#include "support/net/PlayerPeer.h"
#include "support/net/WireCodec.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace CoopBattleRoomTest {

using Server = peers::CoopRoomServer;
constexpr std::uint32_t kAda = 100001;
constexpr std::uint32_t kBea = 100002;

struct Room : ::testing::Test {
    Room()
        : server({{u"Ada", 42, 10011}, {u"Bea", 17, 10022}}), t([](engine::EngineConfig& c) {
              c.workerPolicy = engine::WorkerPolicy::Threaded;
              c.sockets.reset();
          }) {
        peers::battlewire::PveBlock block;
        block.battleID = 3;
        block.battleSN = 77;
        block.waves.push_back({{{1, 300, 5, 0}}, 0, {}});
        server.SetBattleBlock(block);
    }
    bool Until(const std::function<bool()>& pred) { return t.stepUntil(pred, 50'000'000, std::chrono::seconds(20)); }
    // The seat has that many frames (120, sub), or the wait gave up.
    bool Arrives(const peers::PlayerPeer& p, std::uint8_t sub, std::size_t count) {
        return Until([&] { return p.Count(120, sub) >= count; });
    }
    bool LogIn(peers::PlayerPeer& p, std::size_t seat, std::uint32_t id) {
        if (!p.Connect(server.Port(seat)) || !Until([&] { return p.Count(1, 1) == 1; })) return false;
        p.Send(1, 1, wire::Writer().text(u"x").u32(id).u8(0).u8(0).bytes());
        return Until([&] { return p.Count(1, 0) == 1; });
    }
    Server server;
    engine::testkit::TestEngine t;
};

TEST_F(Room, TheServerRunsABattleByTheRulesItsHeaderStates) {
    peers::PlayerPeer ada, bea;
    ASSERT_TRUE(LogIn(ada, 0, kAda));
    ASSERT_TRUE(LogIn(bea, 1, kBea));
    ada.Send(120, 2, wire::Writer().u8(0).u16(7).u16(0).text(u"").text(u"").bytes());
    ASSERT_TRUE(Arrives(ada, 2, 1));
    wire::Reader opened(ada.Last(120, 2)->payload);
    opened.u8();
    const std::uint32_t room = opened.u32();
    bea.Send(120, 5, wire::Writer().i32(static_cast<std::int32_t>(room)).text(u"").bytes());
    ASSERT_TRUE(Arrives(bea, 5, 1));

    // Only the host starts: result 0 and the start to it, (120,13) to the other.
    bea.Send(120, 12, {});
    ASSERT_TRUE(Arrives(bea, 12, 1));
    EXPECT_EQ(bea.Last(120, 12)->payload, (std::vector<std::uint8_t>{1}));
    ada.Send(120, 12, {});
    ASSERT_TRUE(Arrives(ada, 12, 1) && Arrives(bea, 13, 1));
    const std::vector<std::uint8_t> start = ada.Last(120, 12)->payload;
    EXPECT_EQ(start.at(0), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(start.begin() + 1, start.end()), bea.Last(120, 13)->payload);
    wire::Reader roller(bea.Last(120, 13)->payload);
    EXPECT_EQ(roller.u32(), kAda) << "the host rolls";

    // Everyone loaded: one (120,26) each.
    ada.Send(120, 25, wire::Writer().u8(0).bytes());
    ASSERT_TRUE(Arrives(ada, 25, 1));
    EXPECT_EQ(ada.Count(120, 26), 0u);
    bea.Send(120, 25, wire::Writer().u8(0).bytes());
    ASSERT_TRUE(Arrives(ada, 26, 1) && Arrives(bea, 26, 1));

    // Results: a check with one missing names it; the relayed result reads as sent; then the check holds both.
    const std::vector<Server::Hit> adaHits{{1, -40, {{30, 1, 0, 2, 0}}}};
    std::vector<std::uint8_t> sent = Server::WriteRelayedAttackBuff(0, adaHits);
    sent.erase(sent.begin(), sent.begin() + 4);
    ada.Send(120, 15, sent);
    ASSERT_TRUE(Arrives(ada, 15, 1) && Arrives(bea, 16, 1));
    EXPECT_EQ(bea.Last(120, 16)->payload, Server::WriteRelayedAttackBuff(kAda, adaHits));
    bea.Send(120, 27, wire::Writer().u8(0).bytes());
    ASSERT_TRUE(Arrives(bea, 27, 1));
    EXPECT_EQ(bea.Last(120, 27)->payload, wire::Writer().u8(2).u8(1).u32(kBea).bytes());
    bea.Send(120, 15, std::vector<std::uint8_t>{0});
    ASSERT_TRUE(Arrives(bea, 15, 1));
    bea.Send(120, 27, wire::Writer().u8(0).bytes());
    ASSERT_TRUE(Arrives(bea, 27, 2));
    EXPECT_EQ(bea.Last(120, 27)->payload,
              wire::Writer().u8(0).u8(2).u32(kAda).u8(1).u8(1).u8(0).i32(40).u32(kBea).u8(0).bytes());

    // Turn ends: the state goes out once both are in, as the roller saw it.
    Server::TurnEnd adaView{0, 1, 1, {{1, 60, 100, {{30, 1, 0, 2, 0}}}}};
    Server::TurnEnd beaView{0, 1, 1, {{1, 99, 100, {}}}};
    auto turnEnd = [](const Server::TurnEnd& v) {
        wire::Writer w;
        w.u8(0).u8(v.side).u8(v.wave).u16(v.totalTurn).u8(static_cast<std::uint8_t>(v.enemies.size()));
        for (const auto& e : v.enemies) {
            w.u8(e.slot).i32(e.hpNow).i32(e.hpMax).u8(static_cast<std::uint8_t>(e.buffs.size()));
            for (const auto& b : e.buffs)
                w.u16(b.id).u16(b.value1).u16(b.value2).u16(static_cast<std::uint16_t>(b.turns)).i32(b.source);
        }
        return w.bytes();
    };
    bea.Send(120, 17, turnEnd(beaView));
    ASSERT_TRUE(Arrives(bea, 17, 1));
    bea.Send(120, 24, wire::Writer().u8(1).u16(1).bytes());
    ASSERT_TRUE(Arrives(bea, 24, 1));
    EXPECT_EQ(bea.Last(120, 24)->payload, wire::Writer().u8(2).u8(1).u32(kAda).bytes());
    ada.Send(120, 17, turnEnd(adaView));
    ASSERT_TRUE(Arrives(ada, 18, 1) && Arrives(bea, 18, 1));
    EXPECT_EQ(bea.Last(120, 18)->payload, Server::WriteTurnEndState(adaView));
    bea.Send(120, 24, wire::Writer().u8(1).u16(1).bytes());
    ASSERT_TRUE(Arrives(bea, 24, 2));
    wire::Writer again;
    again.u8(0).raw(Server::WriteTurnEndState(adaView));
    EXPECT_EQ(bea.Last(120, 24)->payload, again.bytes());

    // Chat and locks carry the sender; the roller's wipe-out hands the roll to the one standing.
    bea.Send(120, 33, wire::Writer().u16(12).bytes());
    bea.Send(120, 35, wire::Writer().u8(9).bytes());
    ASSERT_TRUE(Arrives(ada, 33, 1) && Arrives(ada, 35, 1));
    EXPECT_EQ(ada.Last(120, 33)->payload, wire::Writer().u32(kBea).u16(12).bytes());
    EXPECT_EQ(ada.Last(120, 35)->payload, wire::Writer().u32(kBea).u8(9).bytes());
    ada.Send(120, 21, wire::Writer().u8(0).bytes());
    ASSERT_TRUE(Arrives(ada, 21, 1) && Arrives(bea, 22, 1));
    EXPECT_EQ(bea.Last(120, 22)->payload, wire::Writer().u32(kAda).u32(kBea).bytes());

    // The resume state in the enemies' round; a refused one; the roller's end to everyone.
    ada.Send(120, 37, wire::Writer().u8(0).bytes());
    ASSERT_TRUE(Arrives(ada, 37, 1));
    EXPECT_EQ(ada.Last(120, 37)->payload, wire::Writer()
                                              .u8(0)
                                              .u8(2)
                                              .u32(kAda)
                                              .u8(1)
                                              .u32(kBea)
                                              .u8(0)
                                              .u8(1)
                                              .u16(1)
                                              .u8(1)
                                              .u8(1)
                                              .u8(1)
                                              .u8(0)
                                              .i32(60)
                                              .i32(100)
                                              .bytes());
    server.RefuseRestore();
    ada.Send(120, 37, wire::Writer().u8(0).bytes());
    ASSERT_TRUE(Arrives(ada, 37, 2));
    EXPECT_EQ(ada.Last(120, 37)->payload, (std::vector<std::uint8_t>{1}));
    bea.Send(120, 14, wire::Writer().u8(1).u32(77).bytes());
    ASSERT_TRUE(Arrives(ada, 14, 1) && Arrives(bea, 14, 1));
    EXPECT_EQ(ada.Last(120, 14)->payload, wire::Writer().u8(1).u8(2).u32(kAda).i32(0).u32(kBea).i32(0).bytes());

    // A seat's link reset: the other hears it left, with the roll handed over.
    server.ResetSeat(1);
    ASSERT_TRUE(Arrives(ada, 3, 1));
    wire::Reader left(ada.Last(120, 3)->payload);
    EXPECT_EQ(left.u32(), kBea);
}

TEST_F(Room, ThisClientsTargetLockReachesTheOtherPlayerThroughTheServer) {
    GData::ResetStore();
    ConnectBattle::ResetState();
    GData::mPlayerLoginInfo.playerID = kAda;
    GData::mRoleData.roleName = u"Ada";
    engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
    LURProtocol* socket = engine::scene::createObject("LURSocket")->addComponent<LURProtocol>();
    GData::mLURSocket = socket;
    socket->SocketConnect(peers::ServerPeer::kHost, server.Port(0));
    ASSERT_TRUE(Until([&] { return socket->NowIsLogin() && !socket->IsWaitServer(); }));
    peers::PlayerPeer bea;
    ASSERT_TRUE(LogIn(bea, 1, kBea));
    GFunction::AskConnOpenRoom(0, 7, EConnBattRequire::Warrior, u"", u"");
    ASSERT_TRUE(Until([&] { return GData::mConnRoomID != 0 && !socket->IsWaitServer(); }));
    bea.Send(120, 5, wire::Writer().i32(static_cast<std::int32_t>(GData::mConnRoomID)).text(u"").bytes());
    ASSERT_TRUE(Arrives(bea, 5, 1));

    BattleSys::mBattleMode = ConnectBattle::MODE_CONNECT;
    BattleSys::lockEnemy(9);
    ASSERT_TRUE(Arrives(bea, 35, 1));
    wire::Reader lock(bea.Last(120, 35)->payload);
    EXPECT_EQ(lock.u32(), kAda);
    EXPECT_EQ(lock.u8(), 9) << "the locked enemy's model index";
    EXPECT_EQ(lock.remaining(), 0u);
    BattleSys::mBattleMode = 0;
    GData::mLURSocket = nullptr;
    ConnectBattle::ResetState();
    GData::ResetStore();
}

}  // namespace CoopBattleRoomTest
