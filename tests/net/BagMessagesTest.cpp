// Main 5 from the test game server: bag, team and growth messages, hostile places and slots among them, keep the
// bags' card indexes unique and true to each card's place, and late replies update the store without opening
// screens.

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Format.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "support/net/GameClockDriver.h"
#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/bag/UI_EqForging.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/bag/UI_ItemSetting.h"
#include "ui/character/UI_CharacterStrengthen.h"
#include "ui/character/UI_GeneUnlock.h"
#include "ui/character/UI_PotentialTable.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace BagMessagesTest_cpp {

using Bytes = std::vector<std::uint8_t>;

// Card records as the protocol lays them out, written with the peers' own codec.
Bytes CharacterCard(std::uint16_t id, std::uint16_t level, std::uint8_t rank) {
    wire::Writer w;
    w.u16(id).u32(1).u16(level).u32(0).u8(rank).u8(0);
    for (int i = 0; i < 6; ++i) w.u8(0).u8(0);
    w.u8(0).u8(0).u16(0);
    return w.bytes();
}
Bytes EquipCard(std::uint16_t id, std::uint8_t level, bool weapon) {
    wire::Writer w;
    w.u16(id).u32(2).u8(level).u8(0).u8(0).u8(0);
    for (int i = 0; i < 6; ++i) w.u16(0);
    if (weapon) w.u8(0);
    for (int i = 0; i < (weapon ? 7 : 8); ++i) w.u8(0);
    return w.bytes();
}
Bytes ItemCard(std::uint16_t id, std::uint16_t count) {
    wire::Writer w;
    w.u16(id).u32(3).u8(0).u16(count).i32(0).u16(0);
    return w.bytes();
}
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes Head(std::initializer_list<std::uint8_t> bytes) { return Bytes(bytes); }

template <class Record>
void ExpectInvariant(const std::vector<Record>& bag, const char* what) {
    std::set<std::int32_t> seen;
    for (const Record& r : bag) {
        EXPECT_EQ(r.Index, GFunction::GetCardIndex(r.BagOrder, r.BagIndex)) << what;
        EXPECT_GT(r.Index, 0) << what << ": a card without a place";
        EXPECT_TRUE(seen.insert(r.Index).second) << what << ": card index " << r.Index << " twice";
    }
}

void ExpectAllBagsSound() {
    ExpectInvariant(GData::PlayerCharacterBag, "characters");
    ExpectInvariant(GData::PlayerWeaponBag, "weapons");
    ExpectInvariant(GData::PlayerEquipmentBag, "armour");
    ExpectInvariant(GData::PlayerItemBag, "items");
}

class BagMessagesTest : public ::testing::Test {
protected:
    BagMessagesTest()
        : t([](engine::EngineConfig& c) {
              c.workerPolicy = engine::WorkerPolicy::Threaded;
              c.sockets.reset();  // the system's sockets, against the test game server on loopback
          }) {
        GData::ResetStore();
        engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
        socket = engine::scene::createObject("QEVSocket")->addComponent<QEVProtocol>();
        GData::mQEVSocket = socket;
        t.setDelta(0);
        socket->SocketConnect(peers::ServerPeer::kHost, game.port());
        EXPECT_TRUE(t.stepUntil([&] { return socket->Connected() && !socket->IsWaitServer(); }, 50'000'000,
                                std::chrono::seconds(20)));
    }
    ~BagMessagesTest() override { GData::ResetStore(); }

    // Sends one message, then a marker that no handler takes, and steps until the client has passed the marker:
    // by then the message has been handled (frames are handled in order).
    void Deliver(std::uint8_t sub, const Bytes& payload) {
        game.send(5, sub, payload);
        const auto marker = static_cast<std::uint8_t>(++markers);
        game.send(99, marker, {});
        const std::string line = engine::text::format8("no handler NetMsg_099_{0:D3}", marker);
        ASSERT_TRUE(t.stepUntil([&] { return t.log().contains(engine::LogLevel::Info, line); }, 50'000'000,
                                std::chrono::seconds(20)))
            << "message (5," << int(sub) << ") not handled";
    }
    bool Dropped(const char* handler) { return t.log().contains(engine::LogLevel::Error, std::string(handler) + ":"); }

    peers::ServerPeer game;
    engine::testkit::TestEngine t;
    QEVProtocol* socket = nullptr;
    int markers = 0;
};

TEST_F(BagMessagesTest, ScriptedBagMessagesKeepTheCardIndexInvariant) {
    // (5,8) gains: a character, a duplicate place, the place (0, 0), a weapon, an armour piece, an unknown kind.
    Deliver(8, Join({Head({1, 0, 1, 1}), CharacterCard(101, 10, 0)}));
    Deliver(8, Join({Head({1, 0, 1, 1}), CharacterCard(999, 10, 0)}));
    Deliver(8, Join({Head({1, 0, 0, 0}), CharacterCard(666, 10, 0)}));
    EXPECT_TRUE(Dropped("NetMsg_005_008"));
    Deliver(8, Join({Head({2, 0, 2, 1}), EquipCard(500, 5, true)}));
    Deliver(8, Join({Head({3, 0, 3, 1}), EquipCard(600, 0, false)}));
    Deliver(8, Join({Head({9, 0, 3, 2}), EquipCard(601, 0, false)}));
    ASSERT_EQ(GData::PlayerCharacterBag.size(), 1u);
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).CardID, 101) << "the first card keeps its place";
    EXPECT_EQ(GFunction::FindCharacterByIndex(-1).CardID, 0);
    EXPECT_EQ(GData::PlayerWeaponBag.size(), 1u);
    EXPECT_EQ(GData::PlayerEquipmentBag.size(), 1u);
    ExpectAllBagsSound();

    // (5,5) changes: the weapon to level 6 (analytics), a character not held, a record cut short.
    Deliver(5, Join({Head({2, 2, 1}), EquipCard(500, 6, true)}));
    EXPECT_EQ(GFunction::FindWeaponByIndex(2001).Level, 6);
    Deliver(5, Join({Head({1, 7, 7}), CharacterCard(777, 1, 0)}));
    EXPECT_EQ(GData::PlayerCharacterBag.size(), 1u) << "a change adds nothing";
    t.log().clear();
    Deliver(5, Join({Head({1, 1, 1}), Bytes(12, 0)}));
    EXPECT_TRUE(Dropped("NetMsg_005_005"));
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).Level, 10) << "a cut record stores nothing";
    ExpectAllBagsSound();
    ASSERT_TRUE(t.stepUntil([&] { return game.requestCount() >= 1; }, 50'000'000, std::chrono::seconds(20)));
    const std::vector<wire::ClientFrame> sent = game.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 2);
    EXPECT_EQ(sent[0].sub, 22);
    wire::Reader event(sent[0].payload);
    EXPECT_EQ(event.u8(), 5) << "EquipEnhanceTo6";
    EXPECT_EQ(event.i32(), 500);

    // (5,6) removals: a wrong id removes nothing, the right one removes the card.
    Deliver(6, wire::Writer().u8(1).u8(1).u8(1).u16(102).bytes());
    EXPECT_EQ(GData::PlayerCharacterBag.size(), 1u);
    Deliver(6, wire::Writer().u8(1).u8(1).u8(1).u16(101).bytes());
    EXPECT_TRUE(GData::PlayerCharacterBag.empty());
    Deliver(6, wire::Writer().u8(3).u8(0).u8(0).u16(0).bytes());
    EXPECT_EQ(GData::PlayerEquipmentBag.size(), 1u);

    // Items: gained, a hostile place, changed, removed with the wrong and the right id.
    Deliver(12, Join({Head({4, 1}), ItemCard(12001, 3)}));
    t.log().clear();
    Deliver(12, Join({Head({0, 0}), ItemCard(12002, 3)}));
    EXPECT_TRUE(Dropped("NetMsg_005_012"));
    Deliver(12, Join({Head({4, 1}), ItemCard(12003, 1)}));
    Deliver(14, Join({Head({4, 1}), ItemCard(12001, 10)}));
    ASSERT_EQ(GData::PlayerItemBag.size(), 1u);
    EXPECT_EQ(GData::PlayerItemBag[0].ItemId, 12001);
    EXPECT_EQ(GData::PlayerItemBag[0].ItemCount, 10);
    Deliver(13, wire::Writer().u8(4).u8(1).u16(12003).bytes());
    EXPECT_EQ(GData::PlayerItemBag.size(), 1u);
    Deliver(13, wire::Writer().u8(4).u8(1).u16(12001).bytes());
    EXPECT_TRUE(GData::PlayerItemBag.empty());
    ExpectAllBagsSound();

    // A character at the highest place of all.
    Deliver(8, Join({Head({1, 0, 255, 255}), CharacterCard(105, 1, 0)}));
    EXPECT_EQ(GFunction::FindCharacterByIndex(255255).CardID, 105);
    ExpectAllBagsSound();
    EXPECT_EQ(socket->HandleErrorCount(), 0);
}

TEST_F(BagMessagesTest, TeamsBattleItemsAndBagSizesRejectSlotsOutOfRange) {
    const std::array<TBattleTeam, 5> before = GData::BattleTeam;
    // Team number 9 does not exist: the whole message is dropped, the team read before it too.
    wire::Writer bad;
    bad.u8(2).u8(1).u8(0).u8(1);
    for (int j = 0; j < 10; ++j) bad.u8(1).u8(1).u16(101);
    bad.u8(9).u8(0).u8(1);
    for (int j = 0; j < 10; ++j) bad.u8(1).u8(2).u16(102);
    Deliver(1, bad.bytes());
    EXPECT_TRUE(Dropped("NetMsg_005_001"));
    EXPECT_EQ(GData::BattleTeam[0].charIdx, before[0].charIdx);

    // Team 2 with the friend in slot 3: nine slot entries, slot index 2 holds 0.
    wire::Writer good;
    good.u8(1).u8(2).u8(3).u8(1);
    for (int j = 0; j < 9; ++j) good.u8(1).u8(static_cast<std::uint8_t>(j + 1)).u16(j % 2 ? 0 : 101);
    Deliver(1, good.bytes());
    const TBattleTeam& team = GData::BattleTeam[1];
    EXPECT_EQ(team.friendIdx, 2);
    EXPECT_EQ(team.leaderIdx, 0);
    EXPECT_EQ(team.charIdx, (std::array<std::int32_t, 10>{1001, -1, 0, 1003, -1, 1005, -1, 1007, -1, 1009}));

    t.log().clear();
    Deliver(3, wire::Writer().u8(2).u8(1).u8(4).u8(1).u16(0).u8(3).u8(7).u8(4).u8(2).u16(0).u8(1).bytes());
    EXPECT_TRUE(Dropped("NetMsg_005_003"));
    EXPECT_EQ(GData::PlayerBattleItemBag[0].bagIndex, 0) << "slot 7 drops the message whole";
    UI_ItemSetting::Inst()->Show(true);
    Deliver(3, wire::Writer().u8(1).u8(6).u8(4).u8(2).u16(0).u8(5).bytes());
    EXPECT_EQ(GData::PlayerBattleItemBag[5].bagIndex, 4002);
    EXPECT_EQ(GData::PlayerBattleItemBag[5].itemCount, 5);
    EXPECT_EQ(UI_ItemSetting::Inst()->Slots()[5].bagIndex, 4002);

    Deliver(4, wire::Writer().u8(20).u8(2).bytes());
    EXPECT_EQ(GData::PlayerWeaponBagCountMax, 100);
    Deliver(4, wire::Writer().u8(20).u8(4).bytes());
    EXPECT_EQ(GData::PlayerCharacterBagCountMax, 0);
    EXPECT_EQ(GData::PlayerEquipmentBagCountMax, 0);
}

TEST_F(BagMessagesTest, LateGrowthRepliesUpdateTheStoreWithoutOpeningScreens) {
    Deliver(8, Join({Head({1, 0, 1, 1}), CharacterCard(101, 10, 0)}));
    Deliver(8, Join({Head({2, 0, 2, 1}), EquipCard(500, 1, true)}));

    // Strengthen: kind 0 consumes the card and stores nothing; kind 1 stores it with no screen made for it.
    Deliver(20, Join({Head({0, 1, 1}), CharacterCard(101, 30, 2)}));
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).Level, 10);
    Deliver(20, Join({Head({1, 1, 1}), CharacterCard(101, 30, 2)}));
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).Level, 30);
    EXPECT_EQ(UI_CharacterStrengthen::AfterMember().Level, 30);
    EXPECT_FALSE(UI_CharacterStrengthen::IsExist());

    // Enhance result for the weapon at (2, 1) while the enhance screen is closed.
    Deliver(22, wire::Writer().u8(1).u8(2).u8(2).u8(1).u16(500).u8(4).bytes());
    EXPECT_EQ(GFunction::FindWeaponByIndex(2001).Level, 4);
    EXPECT_FALSE(UI_EqEnhance::IsExist());
    Deliver(22, wire::Writer().u8(1).u8(2).u8(2).u8(1).u16(501).u8(9).bytes());
    EXPECT_EQ(GFunction::FindWeaponByIndex(2001).Level, 4) << "another id changes nothing";

    // Gene unlock: the shown screen hears the level the card had before.
    UI_GeneUnlock::Inst()->Show(true);
    Deliver(38, Join({Head({1, 1, 1}), CharacterCard(102, 1, 0)}));
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).CardID, 102);
    EXPECT_EQ(UI_GeneUnlock::Inst()->LastOldLevel(), 30);
    Deliver(38, Join({Head({0, 1, 1}), CharacterCard(103, 1, 0)}));
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).CardID, 102);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 50012);

    // Potential tables: a table gained, then saved while the table screen is hidden, then while it is shown.
    wire::Writer rec;
    rec.u8(5).u8(1).i32(7).u16(101).u8(1).u8(1).u8(0).u8(1);
    for (int tb = 0; tb < 3; ++tb) {
        for (int c = 0; c < 9; ++c) rec.u16(u'a');
        rec.u16(0).u16(0).u16(0);
    }
    rec.i32(0).i32(0);
    ASSERT_EQ(rec.bytes().size(), 92u);
    Deliver(39, rec.bytes());
    ASSERT_EQ(GData::mPlayerPotentialBag.size(), 1u);
    EXPECT_EQ(GData::mPlayerPotentialBag[0].playerSN, 7);
    Bytes saved = Join({Head({0}), rec.bytes()});
    saved[1 + 2] = 9;  // playerSN 9
    Deliver(40, saved);
    EXPECT_EQ(GData::mPlayerPotentialBag[0].playerSN, 9);
    EXPECT_FALSE(UI_PotentialTable::IsExist());
    UI_PotentialTable::Inst()->Show(true);
    saved[1 + 2] = 11;
    Deliver(41, saved);
    EXPECT_EQ(UI_PotentialTable::Inst()->LastAnswer(), "ReceiveSetTableName");
    EXPECT_EQ(UI_PotentialTable::Inst()->LastData().playerSN, 11);
    Deliver(40, Head({1, 5, 1}));
    EXPECT_EQ(GData::mPlayerPotentialBag[0].playerSN, 11) << "a refusal reads nothing more";
    // A record without a place is dropped.
    Bytes nowhere = rec.bytes();
    nowhere[0] = 0;
    nowhere[1] = 0;
    Deliver(39, nowhere);
    EXPECT_TRUE(Dropped("NetMsg_005_039"));
    EXPECT_EQ(GData::mPlayerPotentialBag.size(), 1u);
    EXPECT_EQ(socket->HandleErrorCount(), 0);
}

TEST_F(BagMessagesTest, MachiningAndForgingResultsReachTheWeaponWithTheScreensClosed) {
    Deliver(8, Join({Head({2, 0, 2, 1}), EquipCard(500, 1, true)}));
    auto able = [] { return GFunction::FindWeaponByIndex(2001).AddAble; };
    // An empty socket takes the bead at once; an occupied one waits for the confirmation.
    Deliver(24, wire::Writer().u8(1).u8(2).u8(2).u8(1).u16(500).u8(1).u16(37001).u16(5).u16(6).bytes());
    EXPECT_EQ(able(), (std::array<std::uint16_t, 8>{37001, 5, 6, 0, 0, 0, 0, 0}));
    Deliver(24, wire::Writer().u8(1).u8(2).u8(2).u8(1).u16(500).u8(1).u16(37002).u16(7).u16(8).bytes());
    EXPECT_EQ(able()[0], 37001);
    EXPECT_EQ(UI_EqMachining::PendingDecoration().beadID, 37002);
    Deliver(27, wire::Writer().u8(0).u8(2).u8(2).u8(1).u16(500).u8(1).u16(37002).u16(7).u16(8).bytes());
    EXPECT_EQ(able(), (std::array<std::uint16_t, 8>{37002, 7, 8, 0, 0, 0, 0, 0}));
    // Socket 3 does not exist.
    Deliver(24, wire::Writer().u8(1).u8(2).u8(2).u8(1).u16(500).u8(3).u16(37003).u16(1).u16(1).bytes());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "decoration socket 3 out of range"));
    EXPECT_EQ(able()[0], 37002);
    // Reorder: the new order follows only for the weapon with that id.
    Deliver(26, wire::Writer().u8(1).u8(2).u8(1).u16(500).u8(14).bytes());
    EXPECT_EQ(GFunction::FindWeaponByIndex(2001).AtkOrderVal, 14);
    Deliver(26, wire::Writer().u8(1).u8(2).u8(1).u16(501).bytes());
    EXPECT_EQ(GFunction::FindWeaponByIndex(2001).AtkOrderVal, 14);
    // Forging replaces the weapon at its place with the new card.
    Deliver(25, Join({Head({1, 2, 1}), EquipCard(510, 0, true)}));
    EXPECT_EQ(GFunction::FindWeaponByIndex(2001).EquipmentID, 510);
    EXPECT_EQ(GData::PlayerWeaponBag.size(), 1u);
    EXPECT_FALSE(UI_EqMachining::IsExist());
    EXPECT_FALSE(UI_EqForging::IsExist());
    ExpectAllBagsSound();
}

}  // namespace BagMessagesTest_cpp
