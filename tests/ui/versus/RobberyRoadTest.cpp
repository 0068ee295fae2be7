// The robbery peer's replies read by the client's own handlers: the materials held, the targets of a material
// (players, NPCs, nobody), a material's new count; its battle starts read as the client reads a robbery start, an
// NPC's on a serial of 9999 or less; the end taking the material; the exchange, shields and refills by their rules,
// and the refusals scripted.

#include "battle/BattleStartLayout.h"
#include "battle/BattleStartRead.h"
#include "data/GData.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/RobberyRoad.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"
#include "ui/versus/UI_Fight.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace RobberyRoadTest_cpp {

using Road = peers::RobberyRoad;
using Bytes = std::vector<std::uint8_t>;

wire::ClientFrame Frame(std::uint8_t main, std::uint8_t sub, Bytes payload) {
    wire::ClientFrame f;
    f.main = main;
    f.sub = sub;
    f.payload = std::move(payload);
    return f;
}

PacketData Packet(const Bytes& bytes, std::size_t from) {
    PacketData pd(false);
    for (std::size_t i = from; i < bytes.size(); ++i) pd.Push(bytes[i]);
    return pd;
}

class RobberyRoadTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        UI_Fight::ResetStatic();
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
        // The client's tables hold the road's entries and materials.
        for (const Road::Entry& e : s.entries) {
            TRobbery row;
            row.id = e.id;
            row.item = {e.kind, e.rarity, {e.item, e.count}};
            for (std::size_t i = 0; i < e.materials.size(); ++i) {
                row.material[i] = e.materials[i];
                TRobItem m;
                m.itemID = e.materials[i];
                GData::mRobItemDic.insert_or_assign(m.itemID, m);
            }
            GData::mRobberyDic.insert_or_assign(e.id, row);
        }
        road.Change([this](Road::State& st) { st = s; });
        road.Install(peer, battles);
        battles.Install(peer);
    }
    void TearDown() override {
        UI_Fight::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
        UI_Fight::ResetStatic();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    void Reply(const peers::ServerPeer::Reply& r) {
        game->ForceStopWaitServer();
        Deliver(r.main, r.sub, wire::Writer().raw(r.payload));
    }
    // The road's answer to a game-peer request, or to a battle one.
    std::vector<peers::ServerPeer::Reply> Ask(std::uint8_t main, std::uint8_t sub, Bytes payload) {
        const wire::ClientFrame f = Frame(main, sub, std::move(payload));
        std::optional<std::vector<peers::ServerPeer::Reply>> out = road.Answer(f);
        if (!out) out = battles.Answer(f);
        EXPECT_TRUE(out.has_value()) << int(main) << "," << int(sub);
        return out.value_or(std::vector<peers::ServerPeer::Reply>{});
    }
    static Bytes Start(std::uint32_t target, std::uint16_t material) {
        return wire::Writer().text(u"").u32(target).u16(material).bytes();
    }
    Road::State s = Road::Sample(100001);
    peers::ServerPeer peer;
    peers::BattleRoad battles;
    Road road;
};

TEST_F(RobberyRoadTest, TheSampleHasEntriesOfEachKindWithOneToSixMaterials) {
    std::set<std::uint8_t> kinds;
    std::set<std::size_t> sizes;
    for (const Road::Entry& e : s.entries) {
        kinds.insert(e.kind);
        sizes.insert(e.materials.size());
    }
    EXPECT_EQ(kinds, (std::set<std::uint8_t>{6, 14, 15}));
    EXPECT_TRUE(sizes.contains(1) && sizes.contains(6));
}

TEST_F(RobberyRoadTest, TheRepliesReadAsTheClientsHandlersReadThem) {
    Reply({8, 23, Road::Held(s)});
    ASSERT_EQ(GData::mPlayerRobMatItem.size(), s.held.size());
    EXPECT_EQ(GData::mPlayerRobMatItem.at(40011), 2);

    // Two players and an NPC, whose name and level are not on the wire.
    Reply(Ask(8, 20, wire::Writer().u16(1).u16(40001).bytes()).at(0));
    ASSERT_TRUE(UI_Fight::mRobPlayerList.contains(40001));
    const std::vector<TRobPlayer>& three = UI_Fight::mRobPlayerList.at(40001).pList;
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].name, u"Aster");
    EXPECT_EQ(three[1].lv, 18);
    EXPECT_EQ(three[2].playerID, 7u);
    EXPECT_EQ(three[2].cardID, 3);
    // Six players.
    Reply(Ask(8, 20, wire::Writer().u16(3).u16(40012).bytes()).at(0));
    ASSERT_EQ(UI_Fight::mRobPlayerList.at(40012).pList.size(), 6u);
    EXPECT_EQ(UI_Fight::mRobPlayerList.at(40012).pList[5].cardID, 6);
    // Nobody holds it.
    const auto nobody = Ask(8, 20, wire::Writer().u16(3).u16(40013).bytes());
    ASSERT_EQ(nobody.size(), 1u);
    EXPECT_EQ(nobody[0].payload, (Bytes{5, 0x4D, 0x9C}));
    Reply(nobody[0]);
    ASSERT_TRUE(UI_Fight::mRobPlayerList.contains(40013));
    EXPECT_TRUE(UI_Fight::mRobPlayerList.at(40013).pList.empty());

    // A material's new count, and one gone.
    Reply({8, 24, wire::Writer().u16(40002).u8(3).bytes()});
    EXPECT_EQ(GData::mPlayerRobMatItem.at(40002), 3);
    Reply({8, 24, wire::Writer().u16(40002).u8(0).bytes()});
    EXPECT_FALSE(GData::mPlayerRobMatItem.contains(40002));
    EXPECT_TRUE(road.Now().faults.empty());
}

TEST_F(RobberyRoadTest, TheStartsAreRobberyStartsAndAWonEndTakesTheMaterial) {
    // An NPC's battle on a low serial, a player's on a high one, each read whole by the client's reader.
    const auto npc = Ask(8, 21, Start(7, 40001));
    ASSERT_EQ(npc.size(), 1u);
    ASSERT_EQ(npc[0].payload.at(0), 0);
    PacketData npcStart = Packet(npc[0].payload, 1);
    BattleStartLayout::RobberyStart read;
    ASSERT_TRUE(BattleStartRead::Whole(npcStart, read, "npc robbery"));
    EXPECT_LE(read.battleSN, BattleStartLayout::kLastNpcSerial);
    EXPECT_EQ(read.npcs[0].charID, 3);
    EXPECT_EQ(road.Now().robAP, 4);
    // Lost: nothing taken.
    auto end = Ask(8, 22, wire::Writer().u32(read.battleSN).u8(0).u8(3).i32(100).bytes());
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].payload, (Bytes{2}));

    const auto player = Ask(8, 21, Start(30002, 40001));
    ASSERT_EQ(player.size(), 1u);
    PacketData playerStart = Packet(player[0].payload, 1);
    read = {};
    ASSERT_TRUE(BattleStartRead::Whole(playerStart, read, "player robbery"));
    EXPECT_GT(read.battleSN, BattleStartLayout::kLastNpcSerial);
    EXPECT_EQ(read.opponents.enemyLv, 18);
    EXPECT_EQ(read.opponents.team.size(), 5u);
    // Won: the material's count, then the end naming it.
    end = Ask(8, 22, wire::Writer().u32(read.battleSN).u8(1).u8(4).i32(900).bytes());
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[0].main, 8);
    EXPECT_EQ(end[0].sub, 24);
    EXPECT_EQ(end[0].payload, (Bytes{0x41, 0x9C, 1}));
    EXPECT_EQ(end[1].payload, (Bytes{0, 0x41, 0x9C}));
    EXPECT_EQ(road.Now().held.at(40001), 1);
    EXPECT_EQ(road.Now().ends.size(), 2u);
    // The same end again, and a target the material does not list: faults and no answer.
    EXPECT_TRUE(Ask(8, 22, wire::Writer().u32(read.battleSN).u8(1).u8(4).i32(900).bytes()).empty());
    EXPECT_TRUE(Ask(8, 21, Start(30011, 40001)).empty());
    EXPECT_EQ(road.Now().faults.size(), 2u);

    // Refused on command and with no energy left, the energy kept.
    road.Change([](Road::State& st) { st.refuse.insert({8, 21}); });
    EXPECT_EQ(Ask(8, 21, Start(7, 40001)).at(0).payload, (Bytes{1}));
    EXPECT_EQ(road.Now().robAP, 3);
    road.Change([](Road::State& st) { st.robAP = 0; });
    EXPECT_EQ(Ask(8, 21, Start(7, 40001)).at(0).payload, (Bytes{1}));
    EXPECT_EQ(road.Now().robAP, 0);
}

TEST_F(RobberyRoadTest, TheExchangeShieldsAndRefillsAnswerByTheirRules) {
    // Entry 1's one material, once robbed, is held: taken, its count gone, then the item.
    road.Change([](Road::State& st) { st.held[40001] = 1; });
    auto out = Ask(8, 26, wire::Writer().u16(1).bytes());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].payload, (Bytes{0x41, 0x9C, 0}));
    EXPECT_EQ(out[1].payload, Road::Exchange(s.entries[0]));
    EXPECT_FALSE(road.Now().held.contains(40001));
    Reply(out[0]);
    EXPECT_FALSE(GData::mPlayerRobMatItem.contains(40001));
    // Entry 2 lacks materials: refused.
    EXPECT_EQ(Ask(8, 26, wire::Writer().u16(2).bytes()).at(0).payload, (Bytes{2}));

    // A shield: used, and its end after the server's clock.
    out = Ask(2, 38, {1});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].payload, (Bytes{0}));
    EXPECT_EQ(out[1].main, 8);
    EXPECT_EQ(out[1].sub, 27);
    EXPECT_EQ(out[1].payload, wire::Writer().u32(s.now + 8 * 3600).bytes());
    EXPECT_EQ(Ask(2, 38, {1}).at(0).payload, (Bytes{1})) << "none left";
    // The second adds to the first.
    EXPECT_EQ(Ask(2, 38, {2}).at(1).payload, wire::Writer().u32(s.now + 32 * 3600).bytes());

    struct Case {
        const char* what;
        std::uint8_t sub, item;
        void (*set)(Road::State&);
        std::uint8_t notice;
    };
    const Case cases[] = {
        {"robbery at max", 37, 1, [](Road::State&) {}, 1},
        {"robbery below max", 37, 1, [](Road::State& st) { st.robAP = 3; }, 0},
        {"robbery no water", 37, 2, [](Road::State& st) { st.robAP = 3, st.robWaterMax = 0; }, 3},
        {"crusade at 5", 39, 1, [](Road::State& st) { st.crusadeEnergy = 5; }, 1},
        {"crusade at 4", 39, 2, [](Road::State& st) { st.crusadeEnergy = 4; }, 0},
        {"defence at 1", 41, 1, [](Road::State& st) { st.defenceAP = 1; }, 1},
        {"defence at 0", 41, 1, [](Road::State&) {}, 0},
        {"defence without water", 41, 1, [](Road::State& st) { st.defendWater = 0; }, 2},
        {"refused", 37, 1,
         [](Road::State& st) {
             st.robAP = 3, st.refuse.insert({2, 37});
         },
         3},
    };
    for (const Case& c : cases) {
        road.Change([&c, this](Road::State& st) {
            st = s;
            c.set(st);
        });
        out = Ask(2, c.sub, {c.item});
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0].payload, (Bytes{c.notice})) << c.what;
    }
    road.Change([this](Road::State& st) { st = s; });
    Ask(2, 39, {2});
    EXPECT_EQ(road.Now().crusadeEnergy, 5) << "two drunk from 3";
    Ask(2, 37, {2});
    EXPECT_EQ(road.Now().robWaterMax, 1u) << "full: nothing spent";

    // Requests of the wrong size: faults, no answer.
    EXPECT_TRUE(Ask(8, 23, {0}).empty());
    EXPECT_TRUE(Ask(8, 20, {1, 0}).empty());
    EXPECT_TRUE(Ask(8, 26, {}).empty());
    EXPECT_TRUE(Ask(2, 38, {}).empty());
    EXPECT_EQ(road.Now().faults.size(), 4u);
}

}  // namespace RobberyRoadTest_cpp
