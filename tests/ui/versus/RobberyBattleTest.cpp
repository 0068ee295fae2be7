// A robbery battle the whole way through the battle screen, answered by the robbery peer through the battle road:
// the start (8,21) against a target of a material, auto play, and the end (8,22) that the peer reads and answers.
// One seed plays the same battle again, byte for byte.

#include "app/PhoneInfo.h"
#include "battle/BattleSys.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/battle/SeededRoadBattle.h"
#include "support/peers/BattleWire.h"
#include "support/peers/RobberyRoad.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/versus/pvp/UI_Fight.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace RobberyBattleTest_cpp {

struct Target {
    std::uint32_t id;
    std::uint16_t material;
};

struct Outcome : battlerig::SeededOutcome {
    std::uint32_t issued = 0;
    std::vector<std::uint8_t> finish;  // the (8,22) answer the client read
};

Outcome Play(std::uint64_t seed, Target target) {
    battlerig::SeededRoadBattle battle(true);
    Outcome out;
    if (!battle.Ready()) return out;
    peers::RobberyRoad robbery;
    robbery.Change([](peers::RobberyRoad::State& s) { s = peers::RobberyRoad::Sample(0); });
    robbery.Install(battle.game, battle.road);
    peers::BattleRoadClient& client = battle.LogIn(seed);
    UI_Fight::ResetStatic();

    auto request = std::make_shared<PacketData>();
    request->Push(PhoneInfo::GetStageCheckStr());
    request->Push(target.id);
    request->Push(target.material);
    GFunction::SendAndWait(request, 8, 21, false);
    client.Exchange();
    out.issued = robbery.Now().issuedSN;
    out.loaded = battle.Load();
    if (!out.loaded) return out;
    BattleSys::clickAIBtn(1);
    battle.Fight([&] { return !robbery.Now().ends.empty(); }, 30, {},
                 [&](const battlerig::SeededRoadBattle::Replies& replies) {
                     for (const peers::ServerPeer::Reply& r : replies)
                         if (r.main == 8 && r.sub == 22) out.finish = r.payload;
                 });
    out.ended = !robbery.Now().ends.empty();
    out.digest = battle.Digest();
    out.ends = robbery.Now().ends;
    out.faults = robbery.Now().faults;
    UI_Fight::CloseAndDestroy();
    UI_MsgBox::CloseAndDestroy();
    UI_LuckyBag::CloseAndDestroy();
    battle.rig.Step();
    UI_Fight::ResetStatic();
    return out;
}

TEST(RobberyBattleTest, ARobberyEndsWithItsReportAndOneSeedPlaysItAgain) {
    // An NPC team on a serial of 9999 or less, and a player's team above it.
    for (const Target target : {Target{4, 40005}, Target{30021, 40005}}) {
        SCOPED_TRACE(target.id);
        const Outcome first =
            battlerig::PlayTwice(7, [target](std::uint64_t seed) { return Play(seed, target); }).first;
        ASSERT_TRUE(first.loaded);
        ASSERT_TRUE(first.ended);
        EXPECT_TRUE(first.faults.empty()) << first.faults.front();
        ASSERT_EQ(first.ends.size(), 1u);
        const std::optional<peers::battlewire::RobberyEnd> end = peers::battlewire::readRobberyEnd(first.ends[0]);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->battleSN, first.issued);
        EXPECT_EQ(first.issued <= 9999, target.id <= 9999);
        // Won, the material named back; lost, result 2.
        const std::vector<std::uint8_t> won{0, 0x45, 0x9C}, lost{2};
        EXPECT_EQ(first.finish, end->win ? won : lost);
    }
}

}  // namespace RobberyBattleTest_cpp
