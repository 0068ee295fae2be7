// A stage battle start that comes while a stage battle runs, against the game peer's battle road: one cut short, an
// empty one and a second whole one. None may reset the battle under way: its teams, waves and saved files stay,
// and the battle still plays to its end and reports it (7,11).

#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "stage/GStageMgr.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"
#include "support/net/LoginRoad.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

namespace BattleStartGuardTest_cpp {

constexpr std::uint32_t kStage = 1;
constexpr std::uint16_t kBattle = 1;
constexpr int kLoadFrames = 600;
// Into the battle when the start comes, and the frames it then has to report its end.
constexpr int kFramesBeforeStart = 200;
constexpr int kEndFrames = 30000;

// Six sample cards at level 20, all in the team in use: they win.
peers::LoginData Player() {
    peers::LoginData d = peers::LoginRoad::GeneratedPlayer(u"Ann");
    d.role.teamUse = 1;
    d.charBag.capacity = 20;
    std::vector<peers::LoginData::CharCard> cards;
    for (std::uint8_t i = 1; i <= 6; ++i) {
        peers::LoginData::CharCard c;
        c.index = i;
        c.cardId = i;
        c.sn = 500u + i;
        c.level = 20;
        cards.push_back(c);
    }
    d.charBag.orders = {cards};
    d.teams = {};
    d.teams[0].leaderSlot = 1;
    for (std::uint8_t s = 0; s < 6; ++s)
        d.teams[0].members[s] = {1, static_cast<std::uint8_t>(s + 1), static_cast<std::uint16_t>(s + 1)};
    return d;
}

// What a reset would empty: the battle's identity, mode, waves, both teams' cards and the saved start.
auto BattleDigest() {
    std::vector<std::uint16_t> cards;
    for (const TCharacter_BattleData& c : BattleSys::BattleTeam) cards.push_back(c.CardId);
    for (const TCharacter_BattleData& c : BattleSys::EnemyTeam) cards.push_back(c.CardId);
    return std::make_tuple(BattleSys::mBattleMode, BattleSys::mBattleSN, BattleSys::mBattleWave.size(), cards,
                           BattleMemory::isSaveBattle(EBattle::Normal));
}

bool Reported(const peers::BattleRoadClient& client) {
    return std::ranges::any_of(client.Frames(), [](const peers::BattleRoadClient::Frame& f) {
        return f.fromClient && f.main == 7 && f.sub == 11;
    });
}

TEST(BattleStartGuardTest, AStartWhileAStageBattleRunsChangesNothingAndTheBattleStillReportsItsEnd) {
    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)> payload;
    };
    const std::vector<Case> cases{
        {"an empty start", [](const auto&) { return std::vector<std::uint8_t>{}; }},
        {"a start cut short after its result", [](const auto&) { return std::vector<std::uint8_t>{1}; }},
        {"a start cut short in its block",
         [](const auto& whole) { return std::vector<std::uint8_t>(whole.begin(), whole.begin() + 5); }},
        {"the same start once more", [](const auto& whole) { return whole; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battlerig::BattleRig rig;
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        ASSERT_TRUE(battlerig::InstallSampleContent(rig.engine()));
        peers::BattleRoad road;
        peers::BattleRoadClient client(rig.engine(), road);
        client.LogIn(Player());
        GData::mRandomSeed.seed(5);
        rig.SetDeltas(22222, 22222);
        GStageMgr::StageID = kStage;
        peers::BattleRoadClient::SendBattleStart(kBattle, kStage);
        client.Exchange();
        const auto shown = [&] { return rig.Log().count(BattleLogKind::ScreenPort, "ShowBattle") > 0; };
        for (int frames = 0; frames < kLoadFrames && !shown(); ++frames) {
            rig.Step();
            client.Exchange();
        }
        ASSERT_TRUE(shown()) << rig.engine().log().dump();
        battlerig::OpenLoadedBattle(rig);
        const auto play = [&] {
            rig.Step();
            if (UI_Battle::mItemMsg.open) UI_Battle::OnItemMsgAnswer(false);
            if (BattleSys::mAIKind == 0 && BattlePhaseCtrl::BattlePhase < EBattlePhase::BattleWin)
                BattleSys::clickAIBtn(1);
            UI_Battle::OnFinishViewTouch();
            client.Exchange();
        };
        for (int frames = 0; frames < kFramesBeforeStart; ++frames) play();
        ASSERT_LT(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleWin) << "the battle runs";
        ASSERT_FALSE(Reported(client));

        const auto start = std::ranges::find_if(client.Frames(), [](const peers::BattleRoadClient::Frame& f) {
            return !f.fromClient && f.main == 7 && f.sub == 10;
        });
        ASSERT_NE(start, client.Frames().end());
        const std::vector<std::uint8_t> whole = start->payload;
        const auto before = BattleDigest();
        rig.engine().log().clear();
        client.Deliver({{7, 10, c.payload(whole)}});
        rig.Step();
        EXPECT_EQ(BattleDigest(), before);
        EXPECT_NE(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleSetting);

        int frames = 0;
        for (; frames < kEndFrames && !Reported(client); ++frames) play();
        EXPECT_TRUE(Reported(client)) << "no (7,11) within " << kEndFrames << " frames; phase "
                                      << static_cast<int>(BattlePhaseCtrl::BattlePhase);
        GStageMgr::StageID = 0;
    }
}

}  // namespace BattleStartGuardTest_cpp
