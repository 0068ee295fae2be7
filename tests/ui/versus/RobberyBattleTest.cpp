// A robbery battle the whole way through the battle screen, answered by the robbery peer through the battle road:
// the start (8,21) against a target of a material, auto play, and the end (8,22) that the peer reads and answers.
// One seed plays the same battle again, byte for byte.

#include "app/PhoneInfo.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/BattleWire.h"
#include "support/peers/RobberyRoad.h"
#include "support/peers/SampleTeams.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_LuckyBag.h"
#include "ui/versus/UI_Fight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace RobberyBattleTest_cpp {

constexpr int kLoadFrames = 600;
constexpr int kBattleFrames = 60000;

struct Target {
    std::uint32_t id;
    std::uint16_t material;
};

struct Outcome {
    bool loaded = false;
    bool ended = false;
    std::uint64_t digest = 0;
    std::uint32_t issued = 0;
    std::vector<std::vector<std::uint8_t>> ends;
    std::vector<std::string> faults;
    std::vector<std::uint8_t> finish;  // the (8,22) answer the client read
};

Outcome Play(std::uint64_t seed, Target target) {
    battlerig::BattleRig rig;
    Outcome out;
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    if (!battlerig::InstallSampleContent(rig.engine(), true)) return out;
    peers::BattleRoad road;
    peers::RobberyRoad robbery;
    peers::ServerPeer game;
    robbery.Change([](peers::RobberyRoad::State& s) { s = peers::RobberyRoad::Sample(0); });
    robbery.Install(game, road);
    peers::BattleRoadClient client(rig.engine(), road);
    client.LogIn(peers::SixCardPlayer(u"Ann"));
    UI_Fight::ResetStatic();
    GData::mRandomSeed.seed(seed);
    rig.engine().engineRandom().seed(0);
    rig.SetDeltas(22222, 22222);

    auto request = std::make_shared<PacketData>();
    request->Push(PhoneInfo::GetStageCheckStr());
    request->Push(target.id);
    request->Push(target.material);
    GFunction::SendAndWait(request, 8, 21, false);
    client.Exchange();
    out.issued = robbery.Now().issuedSN;
    const auto loaded = [] {
        return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded() && UI_Battle::isLoadComplete;
    };
    for (int f = 0; f < kLoadFrames && !loaded(); ++f) {
        rig.Step();
        client.Exchange();
    }
    out.loaded = loaded();
    if (!out.loaded) return out;
    BattleSys::clickAIBtn(1);
    for (int f = 0; f < kBattleFrames && robbery.Now().ends.empty(); ++f) {
        rig.Step();
        for (const peers::ServerPeer::Reply& r : client.Exchange())
            if (r.main == 8 && r.sub == 22) out.finish = r.payload;
    }
    for (int f = 0; f < 30; ++f) {
        rig.Step();
        for (const peers::ServerPeer::Reply& r : client.Exchange())
            if (r.main == 8 && r.sub == 22) out.finish = r.payload;
    }
    out.ended = !robbery.Now().ends.empty();
    out.digest = rig.Log().digest();
    out.ends = robbery.Now().ends;
    out.faults = robbery.Now().faults;
    UI_Fight::CloseAndDestroy();
    UI_MsgBox::CloseAndDestroy();
    UI_LuckyBag::CloseAndDestroy();
    rig.Step();
    UI_Fight::ResetStatic();
    return out;
}

TEST(RobberyBattleTest, ARobberyEndsWithItsReportAndOneSeedPlaysItAgain) {
    // An NPC team on a serial of 9999 or less, and a player's team above it.
    for (const Target target : {Target{4, 40005}, Target{30021, 40005}}) {
        SCOPED_TRACE(target.id);
        const Outcome first = Play(7, target);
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
        const Outcome again = Play(7, target);
        ASSERT_TRUE(again.ended);
        EXPECT_EQ(again.ends, first.ends) << "the same (8,22) bytes";
        EXPECT_EQ(again.digest, first.digest) << "the same battle log";
    }
}

}  // namespace RobberyBattleTest_cpp
