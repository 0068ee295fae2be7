// A stage battle against the game peer in which the player does more than attack: five of the player's cards on the
// field and one on the bench, a heal potion in the third slot of the battle item bag. The first round of the
// player's side passes; once the enemies have hurt somebody, the potion heals the first hurt member and the bench
// card takes stand 5, then auto play fights the battle to its end. The battle's talk speaks, hits drop crystals and
// the end report (7,11) lists the potion's slot from 1 and what is left of it. One seed plays the same battle again,
// another one draws other crystals.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "stage/GStageMgr.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"
#include "support/net/LoginRoad.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/SampleTeams.h"
#include "support/tables/GuideSample.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleFinish.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace UI_BattlePanelsRoadTest_cpp {

constexpr std::uint32_t kStage = 1;
constexpr std::uint16_t kBattle = 1;
constexpr int kLoadFrames = 600;
constexpr int kBattleFrames = 60000;
constexpr std::uint8_t kPotionSlot = 2;
constexpr std::uint8_t kPotions = 3;
constexpr std::uint16_t kPotion = support::sample::guide::kTutorialPotion;
constexpr std::uint16_t kTalk = 77;

// Cards 1-5 on stands 1-5, stand 6 empty, card 6 first on the bench; the potion in the bag and in the battle bag.
peers::LoginData Player() {
    peers::LoginData d = peers::SixCardPlayer(u"Ann", 5);
    d.teams[0].members[6] = {1, 6, 6};
    d.itemBag.orders = {{peers::LoginData::ItemCard{0, kPotion, 9001, kPotions}}};
    d.battleItems = {};
    d.battleItems[kPotionSlot] = {1, 0, kPotion, kPotions};
    return d;
}

// The sample's potion heals a chosen member, field or bench, for a cost of one action point; the battle's only
// wave talks at its start and in round 2.
void ScriptTables() {
    TBattleTalk talk;
    talk.talkID = kTalk;
    talk.talkGrp[0] = {1, 0, 0, 1};
    talk.talkGrp[1] = {2, 2, 0, 2};
    GData::mBattleTalkDic.insert_or_assign(kTalk, talk);
    GData::mBattleDic[kBattle].talk[0] = kTalk;
}

struct Outcome {
    bool ended = false;
    std::uint8_t healCode = 255;
    std::uint8_t exchangeCode = 255;
    std::uint16_t benchCard = 0;
    std::uint16_t standFiveCard = 0;
    std::size_t talks = 0;
    std::vector<std::vector<double>> crystals;
    std::uint64_t digest = 0;
    std::vector<peers::battlewire::StageEnd> reports;
};

Outcome Play(std::uint64_t gameSeed) {
    battlerig::BattleRig rig;
    Outcome out;
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    ScriptTables();
    if (!battlerig::InstallSampleContent(rig.engine(), true)) return out;
    peers::BattleRoad road;
    peers::BattleRoadClient client(rig.engine(), road);
    client.LogIn(Player());
    GData::mRandomSeed.seed(gameSeed);
    rig.engine().engineRandom().seed(0);
    rig.SetDeltas(22222, 22222);
    UI_BattleFinish::mWinCheck = 0;
    GStageMgr::StageID = kStage;

    peers::BattleRoadClient::SendBattleStart(kBattle, kStage);
    client.Exchange();
    const auto loaded = [] {
        return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded() && UI_Battle::isLoadComplete;
    };
    for (int frames = 0; frames < kLoadFrames && !loaded(); ++frames) {
        rig.Step();
        client.Exchange();
    }
    if (!loaded()) {
        ADD_FAILURE() << "the battle screen never loaded\n" << rig.engine().log().dump();
        return out;
    }
    out.benchCard = BattleSys::SupTeam[0].CardId;
    EXPECT_EQ(BattleSys::mBattleItemBag[kPotionSlot].ItemCount, kPotions);

    // The player's own rounds: pass until somebody is hurt, then heal, exchange and hand over to auto play.
    bool acted = false;
    std::uint32_t passedTurn = 0;
    for (int frames = 0; frames < kBattleFrames && BattlePhaseCtrl::BattlePhase != EBattlePhase::BattleEnd; ++frames) {
        rig.Step();
        client.Exchange();
        const bool myTime = BattlePhaseCtrl::BattlePhase == EBattlePhase::ActPhase &&
                            UI_Battle::BattleState == BattleControlState::Rire_Time && !BattleSys::mIsLose;
        if (acted || !myTime) continue;
        const TItemTarget target = BattleSys::getItemTarget(kPotionSlot);
        if (target.targetIdx.empty()) {
            if (BattleSys::turnNum() != passedTurn) {
                passedTurn = BattleSys::turnNum();
                BattleSys::uiEndTurn();
            }
            continue;
        }
        acted = true;
        out.healCode = BattleSys::useItem(kPotionSlot, 1, target.targetIdx.front());
        // Stand 5 (index 4) and the first bench place (index 6) trade places.
        const std::array<std::uint8_t, 10> plan = {0, 1, 2, 3, 6, 5, 4, 7, 8, 9};
        out.exchangeCode = BattleSys::charExchange(plan);
        BattleSys::clickAIBtn(1);
    }
    out.ended = BattlePhaseCtrl::BattlePhase == EBattlePhase::BattleEnd;
    out.standFiveCard = BattleSys::BattleTeam[4].CardId;
    // The finish view goes on by itself after a while; the report and its answer follow.
    for (int frames = 0; frames < 600 && road.Reports().empty(); ++frames) {
        rig.Step();
        client.Exchange();
    }
    client.Exchange();
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::Call, "BattleTalk::CheckTalkPhase"))
        if (!e.numbers.empty() && e.numbers[0] >= 0) ++out.talks;
    for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::Call, "BattleSys::dropCrystal"))
        out.crystals.push_back(e.numbers);
    out.digest = rig.Log().digest();
    out.reports = road.Reports();
    GStageMgr::StageID = 0;
    return out;
}

TEST(UI_BattlePanelsRoadTest, AHealAndAnExchangeReachTheEndReportAndOneSeedPlaysTheBattleAgain) {
    const Outcome first = Play(5);
    EXPECT_TRUE(first.ended);
    EXPECT_EQ(first.healCode, 0) << "the potion healed";
    EXPECT_EQ(first.exchangeCode, 0) << "the bench card came in";
    EXPECT_EQ(first.standFiveCard, first.benchCard);
    EXPECT_GT(first.talks, 0u) << "the wave talked";
    EXPECT_FALSE(first.crystals.empty()) << "hits dropped crystals";
    ASSERT_EQ(first.reports.size(), 1u);
    const peers::battlewire::UsedItems used = {{kPotionSlot + 1, kPotions - 1}};
    EXPECT_EQ(first.reports[0].usedItems, used);

    const Outcome again = Play(5);
    EXPECT_EQ(again.digest, first.digest);
    EXPECT_EQ(again.crystals, first.crystals);
    const Outcome other = Play(6);
    EXPECT_TRUE(other.ended);
    EXPECT_NE(other.crystals, first.crystals) << "another seed, other draws";
}

}  // namespace UI_BattlePanelsRoadTest_cpp
