// The robbery peer's replies read by the client's own handlers: the materials held, the targets of a material
// (players, NPCs, nobody), a material's new count; its battle starts read as the client reads a robbery start, an
// NPC's on a serial of 9999 or less; the end taking the material; the exchange, shields and refills by their rules,
// and the refusals scripted; the crystal refills of products 10 and 20 chained on the answers before them.

#include "battle/BattleStartLayout.h"
#include "battle/BattleStartRead.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/RobberyRoad.h"
#include "support/peers/RoundSeriesRoad.h"
#include "support/tables/SampleData.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"
#include "ui/versus/pvp/UI_Fight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace RobberyRoadTest_cpp {

using Road = peers::RobberyRoad;
using Bytes = std::vector<std::uint8_t>;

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
        const wire::ClientFrame f = wire::clientFrame(main, sub, std::move(payload));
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
    // They are the sample set's own robbery rows, whose materials the set's rob items hold; one of each held is a
    // listed entry that misses materials.
    const support::sample::TableFiles files = support::sample::sampleTables(support::sample::kSmall);
    GData::ResetStore();
    support::sample::loadIntoStore(files);
    for (const Road::Entry& e : s.entries) {
        ASSERT_TRUE(GData::mRobberyDic.contains(e.id)) << e.id;
        const TRobbery& row = GData::mRobberyDic.at(e.id);
        EXPECT_EQ(row.item, (TCommItemData{e.kind, e.rarity, {e.item, e.count}})) << e.id;
        for (std::size_t i = 0; i < row.material.size(); ++i) {
            EXPECT_EQ(row.material[i], i < e.materials.size() ? e.materials[i] : 0) << e.id;
            if (row.material[i] != 0) {
                EXPECT_TRUE(GData::mRobItemDic.contains(row.material[i])) << row.material[i];
            }
        }
        const auto held = [this](std::uint16_t m) { return s.held.contains(m); };
        if (e.materials.size() > 1) {
            EXPECT_TRUE(std::any_of(e.materials.begin(), e.materials.end(), held) &&
                        !std::all_of(e.materials.begin(), e.materials.end(), held))
                << "entry " << e.id << " is listed and misses a material";
        }
    }
}

TEST_F(RobberyRoadTest, TheRepliesReadAsTheClientsHandlersReadThem) {
    // The client asks with one byte, 0.
    Reply(Ask(8, 23, {0}).at(0));
    ASSERT_EQ(GData::mPlayerRobMatItem.size(), s.held.size());
    EXPECT_EQ(GData::mPlayerRobMatItem.at(40002), 2);

    // Two players and an NPC, whose name and level are not on the wire.
    Reply(Ask(8, 20, wire::Writer().u16(1).u16(40000).bytes()).at(0));
    ASSERT_TRUE(UI_Fight::mRobPlayerList.contains(40000));
    const std::vector<TRobPlayer>& three = UI_Fight::mRobPlayerList.at(40000).pList;
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].name, u"Aster");
    EXPECT_EQ(three[1].lv, 18);
    EXPECT_EQ(three[2].playerID, 2u);
    EXPECT_EQ(three[2].cardID, 3);
    // Six players.
    Reply(Ask(8, 20, wire::Writer().u16(3).u16(40003).bytes()).at(0));
    ASSERT_EQ(UI_Fight::mRobPlayerList.at(40003).pList.size(), 6u);
    EXPECT_EQ(UI_Fight::mRobPlayerList.at(40003).pList[5].cardID, 6);
    // Nobody holds it.
    const auto nobody = Ask(8, 20, wire::Writer().u16(2).u16(40001).bytes());
    ASSERT_EQ(nobody.size(), 1u);
    EXPECT_EQ(nobody[0].payload, (Bytes{5, 0x41, 0x9C}));
    Reply(nobody[0]);
    ASSERT_TRUE(UI_Fight::mRobPlayerList.contains(40001));
    EXPECT_TRUE(UI_Fight::mRobPlayerList.at(40001).pList.empty());

    // A material's new count, and one gone.
    Reply({8, 24, wire::Writer().u16(40002).u8(3).bytes()});
    EXPECT_EQ(GData::mPlayerRobMatItem.at(40002), 3);
    Reply({8, 24, wire::Writer().u16(40002).u8(0).bytes()});
    EXPECT_FALSE(GData::mPlayerRobMatItem.contains(40002));
    EXPECT_TRUE(road.Now().faults.empty());
}

TEST_F(RobberyRoadTest, TheStartsAreRobberyStartsAndAWonEndTakesTheMaterial) {
    // An NPC's battle on a low serial, a player's on a high one, each read whole by the client's reader.
    const auto npc = Ask(8, 21, Start(2, 40000));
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

    const auto player = Ask(8, 21, Start(30002, 40000));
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
    EXPECT_EQ(end[0].payload, (Bytes{0x40, 0x9C, 2}));
    EXPECT_EQ(end[1].payload, (Bytes{0, 0x40, 0x9C}));
    EXPECT_EQ(road.Now().held.at(40000), 2);
    EXPECT_EQ(road.Now().ends.size(), 2u);
    // The same end again, and a target the material does not list: faults and no answer.
    EXPECT_TRUE(Ask(8, 22, wire::Writer().u32(read.battleSN).u8(1).u8(4).i32(900).bytes()).empty());
    EXPECT_TRUE(Ask(8, 21, Start(30011, 40000)).empty());
    EXPECT_EQ(road.Now().faults.size(), 2u);

    // Refused on command and with no energy left, the energy kept.
    road.Change([](Road::State& st) { st.refuse.insert({8, 21}); });
    EXPECT_EQ(Ask(8, 21, Start(2, 40000)).at(0).payload, (Bytes{1}));
    EXPECT_EQ(road.Now().robAP, 3);
    road.Change([](Road::State& st) { st.robAP = 0; });
    EXPECT_EQ(Ask(8, 21, Start(2, 40000)).at(0).payload, (Bytes{1}));
    EXPECT_EQ(road.Now().robAP, 0);
}

TEST_F(RobberyRoadTest, TheExchangeShieldsAndRefillsAnswerByTheirRules) {
    // Entry 1's one material is held: taken, its count gone, then the item.
    road.Change([](Road::State& st) { st.held[40000] = 1; });
    GData::mPlayerRobMatItem.insert_or_assign(40000, 1);
    auto out = Ask(8, 26, wire::Writer().u16(1).bytes());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].payload, (Bytes{0x40, 0x9C, 0}));
    EXPECT_EQ(out[1].payload, Road::Exchange(s.entries[0]));
    EXPECT_FALSE(road.Now().held.contains(40000));
    Reply(out[0]);
    EXPECT_FALSE(GData::mPlayerRobMatItem.contains(40000));
    // Entry 2 lacks materials: refused.
    EXPECT_EQ(Ask(8, 26, wire::Writer().u16(2).bytes()).at(0).payload, (Bytes{2}));

    // A shield: its new count, used, and the seconds it lasts, which the client counts from the answer.
    GData::mPvpData.robStop8hr = 1;
    out = Ask(2, 38, {1});
    ASSERT_EQ(out.size(), 3u);
    Reply(out[0]);
    EXPECT_EQ(GData::mPvpData.robStop8hr, 0u);
    EXPECT_EQ(out[1].payload, (Bytes{0}));
    EXPECT_EQ(out[2].main, 8);
    EXPECT_EQ(out[2].sub, 27);
    EXPECT_EQ(out[2].payload, wire::Writer().u32(8 * 3600).bytes());
    Reply(out[2]);
    EXPECT_NEAR(GData::mPvpData.robStopRecTime - GFunction::GetRealTimeTotalSecs(), 8 * 3600, 2.0);
    EXPECT_EQ(Ask(2, 38, {1}).at(0).payload, (Bytes{1})) << "none left";
    // The second adds to the first.
    EXPECT_EQ(Ask(2, 38, {2}).at(2).payload, wire::Writer().u32(32 * 3600).bytes());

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
        // A refill tells the new energy and item count before its notice.
        ASSERT_EQ(out.size(), c.notice == 0 ? 3u : 1u) << c.what;
        EXPECT_EQ(out.back().payload, (Bytes{c.notice})) << c.what;
    }
    // The updates read as the client reads them: robbery energy 3 → 4, one first water spent.
    road.Change([this](Road::State& st) {
        st = s;
        st.robAP = 3;
    });
    GData::mPvpData.robAP = 3;
    GData::mPvpData.robWater1 = s.robWater1;
    for (const peers::ServerPeer::Reply& r : Ask(2, 37, {1})) Reply(r);
    EXPECT_EQ(GData::mPvpData.robAP, 4);
    EXPECT_EQ(GData::mPvpData.robWater1, s.robWater1 - 1);
    road.Change([this](Road::State& st) { st = s; });
    Ask(2, 39, {2});
    EXPECT_EQ(road.Now().crusadeEnergy, 5) << "two drunk from 3";
    Ask(2, 37, {2});
    EXPECT_EQ(road.Now().robWaterMax, 1u) << "full: nothing spent";

    // Requests of the wrong size: faults, no answer.
    EXPECT_TRUE(Ask(8, 23, {}).empty());
    EXPECT_TRUE(Ask(8, 20, {1, 0}).empty());
    EXPECT_TRUE(Ask(8, 26, {}).empty());
    EXPECT_TRUE(Ask(2, 38, {}).empty());
    EXPECT_EQ(road.Now().faults.size(), 4u);
}

TEST_F(RobberyRoadTest, CrystalRefillsOfTheRobberyAndTheCrusadeAreListedWithTheOtherProducts) {
    // The records asked alone, read into the player's store records.
    Reply(Ask(14, 13, wire::Writer().u16(Road::kRobApProduct).bytes()).at(0));
    ASSERT_TRUE(GData::mStoreSaveDic.contains(Road::kRobApProduct));
    EXPECT_EQ(GData::mStoreSaveDic.at(Road::kRobApProduct).Price, Road::kRobApPrice);
    Reply(Ask(14, 13, wire::Writer().u16(Road::kCrusadeProduct).bytes()).at(0));
    EXPECT_EQ(GData::mStoreSaveDic.at(Road::kCrusadeProduct).Price, Road::kCrusadePrice);
    // Another road's product beside them: the battle road's continue.
    const auto other = Ask(14, 13, wire::Writer().u16(12).bytes());
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].payload.at(0), 1);
    EXPECT_EQ(other[0].payload.at(1), 12);

    // Bought: the energy to its maximum before the answer; full or at a wrong price, not.
    struct Case {
        const char* what;
        std::uint16_t product;
        std::int32_t price;
        void (*set)(Road::State&);
        std::size_t replies;
        std::uint8_t result;
    };
    const Case cases[] = {
        {"robbery full", Road::kRobApProduct, Road::kRobApPrice, [](Road::State&) {}, 1, 1},
        {"robbery at 1", Road::kRobApProduct, Road::kRobApPrice, [](Road::State& st) { st.robAP = 1; }, 2, 0},
        {"crusade at 3", Road::kCrusadeProduct, Road::kCrusadePrice, [](Road::State&) {}, 2, 0},
        {"crusade at 5", Road::kCrusadeProduct, Road::kCrusadePrice, [](Road::State& st) { st.crusadeEnergy = 5; }, 1,
         1},
        {"refused", Road::kRobApProduct, Road::kRobApPrice,
         [](Road::State& st) {
             st.robAP = 1, st.refuse.insert({14, 14});
         },
         1, 1},
    };
    for (const Case& c : cases) {
        road.Change([&c, this](Road::State& st) {
            st = s;
            c.set(st);
        });
        const auto out = Ask(14, 14, wire::Writer().u16(c.product).i32(c.price).bytes());
        ASSERT_EQ(out.size(), c.replies) << c.what;
        EXPECT_EQ(out.back().payload, wire::Writer().u8(c.result).u16(c.product).bytes()) << c.what;
    }
    road.Change([this](Road::State& st) {
        st = s;
        st.robAP = 0;
    });
    GData::mPvpData.robAP = 0;
    for (const peers::ServerPeer::Reply& r :
         Ask(14, 14, wire::Writer().u16(Road::kRobApProduct).i32(Road::kRobApPrice).bytes()))
        Reply(r);
    EXPECT_EQ(GData::mPvpData.robAP, s.robAPMax) << "the energy update read by the client";
    EXPECT_EQ(road.Now().crystalRefills, 1u);
    EXPECT_TRUE(Ask(14, 14, wire::Writer().u16(Road::kRobApProduct).i32(29).bytes()).empty()) << "a wrong price";
    EXPECT_EQ(road.Now().faults.size(), 1u);

    // Installed after the series of rounds, the list of every product holds the series' and then the robbery's.
    peers::BattleRoad chained;
    peers::RoundSeriesRoad series;
    peers::ServerPeer other_peer;
    Road second;
    series.Install(chained);
    second.Install(other_peer, chained);
    const std::optional<std::vector<peers::ServerPeer::Reply>> all =
        chained.Answer(wire::clientFrame(14, 13, wire::Writer().u16(0).bytes()));
    ASSERT_TRUE(all && all->size() == 1u);
    GData::mStoreSaveDic.clear();
    Reply(all->front());
    for (const std::uint16_t product : {7, 12, 10, 20}) EXPECT_TRUE(GData::mStoreSaveDic.contains(product)) << product;
}

}  // namespace RobberyRoadTest_cpp
