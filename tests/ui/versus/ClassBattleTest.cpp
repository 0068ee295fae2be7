// A class ladder battle the whole way through the battle screen, answered by the ladder peer through the battle
// road: the challengers (8,4), the easy start (8,5), auto play, and the end (8,6) that the peer reads and settles.
// One seed plays the same battle again, byte for byte.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "support/battle/SeededRoadBattle.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleWire.h"
#include "support/peers/ClassRoad.h"
#include "support/peers/StoreRoad.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/versus/pvp/UI_PvpClass.h"
#include "ui/versus/pvp/UI_PvpClassEnterance.h"
#include "ui/versus/pvp/UI_PvpFinish.h"

#include <gtest/gtest.h>

#include <vector>

namespace ClassBattleTest_cpp {

// Adds what the ladder had on its books at the start of the battle, for the end report to be held
// against. A play that stops early returns defaults for what it did not reach, and the test sees
// that by loaded or ended.
struct Outcome : battlerig::SeededOutcome {
    std::uint32_t issued = 0;
    std::uint32_t match = 0;
    std::uint8_t difficulty = 0;
    std::vector<std::uint8_t> settled;  // the (8,6) answer the client read
};

Outcome Play(std::uint64_t seed) {
    battlerig::SeededRoadBattle battle(true);
    Outcome out;
    if (!battle.Ready()) return out;
    peers::ClassRoad ladder;
    // The player's id is not known before LogIn, so the sample is made with 0 and the real id is
    // put in afterwards.
    ladder.Change([](peers::ClassRoad::State& s) { s = peers::ClassRoad::Sample(0, u"Ann"); });
    ladder.Install(battle.game, battle.road);
    peers::BattleRoadClient& client = battle.LogIn(seed);
    ladder.Change([](peers::ClassRoad::State& s) { s.playerId = GData::mPlayerLoginInfo.playerID; });
    GData::mIsPvPClassOpen = 1;

    // The ladder's buttons wait for the log-in's own requests to be answered.
    for (int i = 0; i < 120 && GFunction::IsWaitServer(); ++i) battle.Frame();
    UI_PvpClassEnterance::ClickFightYes({});
    client.Exchange();
    // The id is 0 until the challengers' answer has been read, so the easy button waits for it.
    // The limit of 60 frames keeps a lost answer from hanging the test.
    for (int i = 0; i < 60 && UI_PvpClass::Inst()->mClassBattleID == 0; ++i) battle.Frame();
    UI_PvpClass::Inst()->clickEasy(nullptr);
    client.Exchange();
    // Copied before the fight: these are the serial and the match that the end report has to name.
    out.issued = ladder.Now().issuedSN;
    out.match = ladder.Now().matchId;
    out.difficulty = ladder.Now().difficulty;
    out.loaded = battle.Load();
    if (!out.loaded) return out;
    BattleSys::clickAIBtn(1);
    // Runs until the ladder holds an end report. The replies are watched on the way to catch the
    // payload of (8,6); a later one would replace it in settled.
    battle.Fight([&] { return !ladder.Now().ends.empty(); }, 30, {},
                 [&](const battlerig::SeededRoadBattle::Replies& replies) {
                     for (const peers::ServerPeer::Reply& r : replies)
                         if (r.main == 8 && r.sub == 6) out.settled = r.payload;
                 });
    out.ended = !ladder.Now().ends.empty();
    out.digest = battle.Digest();
    out.ends = ladder.Now().ends;
    out.faults = ladder.Now().faults;
    // A second battle with the same seed follows in the same process, so the pages are closed and
    // a step is run before returning. It then does not start among the first one's screens.
    UI_PvpFinish::CloseAndDestroy();
    UI_PvpClass::CloseAndDestroy();
    UI_PvpClassEnterance::CloseAndDestroy();
    UI_MsgBox::CloseAndDestroy();
    UI_LuckyBag::CloseAndDestroy();
    battle.rig.Step();
    return out;
}

TEST(ClassBattleTest, AClassBattleEndsWithItsReportAndOneSeedPlaysItAgain) {
    const Outcome first = battlerig::PlayTwice(11, Play).first;
    ASSERT_TRUE(first.loaded);
    ASSERT_TRUE(first.ended);
    // front() runs only when the list has an entry, since gtest builds the message on failure
    // alone.
    EXPECT_TRUE(first.faults.empty()) << first.faults.front();
    EXPECT_EQ(first.difficulty, 3) << "the easy challenger";
    ASSERT_EQ(first.ends.size(), 1u);
    const std::optional<peers::battlewire::ClassEnd> end = peers::battlewire::readClassEnd(first.ends[0]);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->classBattleID, first.match);
    EXPECT_EQ(end->battleSN, first.issued);
    ASSERT_FALSE(first.settled.empty());
    EXPECT_EQ(first.settled[0], 0) << "settled, not refused";
}

}  // namespace ClassBattleTest_cpp

namespace ClassBattleTest_cpp {

TEST(ClassBattleTest, TheActionPointRefillIsRegisteredWithTheProductsBesideTheOthers) {
    using Road = peers::ClassRoad;
    peers::BattleRoad battles;
    peers::ServerPeer game;
    Road ladder;
    ladder.Change([](Road::State& s) {
        s = Road::Sample(100001, u"Guest");
        // Four different bytes, so the record below shows their order, low byte first: 4, 3, 2, 1.
        s.apPrice = 0x01020304;
        s.apMax = 7;
    });
    // Another road's product, registered before.
    peers::store::Product other;
    other.id = 12;
    other.judge = [](const wire::ClientFrame&, peers::BagRoad::Bags*) {
        return std::vector<peers::ServerPeer::Reply>{{14, 14, {0xEE}}};
    };
    // Registered before the ladder is installed, so the ladder's own product has to leave this one
    // in place.
    battles.Products().Register(std::move(other), false);
    ladder.Install(game, battles);
    // A road that gives no answer yields an empty list here, so a refused purchase is compared
    // with {}.
    const auto ask = [&battles](std::uint8_t sub, const wire::Writer& w) {
        return battles.Answer(wire::clientFrame(14, sub, w)).value_or(std::vector<peers::ServerPeer::Reply>{});
    };
    // Asked alone: one record at its price; it is not in the list of every product.
    const auto record = ask(13, wire::Writer().u16(Road::kApProduct));
    ASSERT_EQ(record.size(), 1u);
    // The count 1, the product 8 in two bytes, the price in four, then six zero bytes.
    EXPECT_EQ(record[0].payload, (std::vector<std::uint8_t>{1, 8, 0, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0}));
    const auto every = ask(13, wire::Writer().u16(0));
    ASSERT_EQ(every.size(), 1u);
    EXPECT_EQ(every[0].payload, (std::vector<std::uint8_t>{0}));

    // refills and faults are running totals of the one ladder that serves all the cases. The first
    // purchase makes the only refill; each refused one adds a fault and leaves the refills at 1,
    // so the order of the cases matters.
    struct Case {
        const char* what;
        wire::Writer request;
        std::vector<std::vector<std::uint8_t>> replies;
        std::uint32_t refills;
        std::size_t faults;
    };
    const std::vector<Case> cases{
        {"bought: the points filled before the answer",
         wire::Writer().u16(8).i32(0x01020304),
         {{11, 0, 7, 0}, {0, 8, 0}},
         1,
         0},
        {"at a wrong price", wire::Writer().u16(8).i32(29), {}, 1, 1},
        {"with bytes past the price", wire::Writer().u16(8).i32(0x01020304).u8(0), {}, 1, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::uint8_t>> payloads;
        for (const peers::ServerPeer::Reply& r : ask(14, c.request)) payloads.push_back(r.payload);
        EXPECT_EQ(payloads, c.replies) << c.what;
        EXPECT_EQ(ladder.Now().apRefills, c.refills) << c.what;
        EXPECT_EQ(ladder.Now().faults.size(), c.faults) << c.what;
    }
    // Another product is still the other road's to sell.
    const auto passed = ask(14, wire::Writer().u16(12).i32(1));
    ASSERT_EQ(passed.size(), 1u);
    // 0xEE is what the other product's judge returns, so the request reached it past the ladder.
    EXPECT_EQ(passed[0].payload, (std::vector<std::uint8_t>{0xEE}));
    EXPECT_EQ(ladder.Now().apRefills, 1u);
}

}  // namespace ClassBattleTest_cpp
