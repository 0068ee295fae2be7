// The ends and refusals of every other mode, and replies nobody asked for, coming while a stage battle runs on the
// game peer's battle road: none may close the battle screen, empty the stage's saved files or touch its fighters,
// and the battle still plays to its end and reports it (7,11), whose answer the stage then takes.

#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "stage/GStageMgr.h"
#include "support/battle/BattleRig.h"
#include "support/battle/RoadBattle.h"
#include "support/battle/SampleBattle.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/SampleTeams.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace BattleEndGuardTest_cpp {

constexpr std::uint32_t kStage = 1;
constexpr std::uint16_t kBattle = 1;
constexpr int kFramesBeforeMessages = 200;
constexpr int kEndFrames = 30000;

// What the stage battle stands on: its identity, mode, waves, both teams' cards, its models and its saved start.
auto BattleDigest() {
    std::vector<std::uint16_t> cards;
    for (const TCharacter_BattleData& c : BattleSys::BattleTeam) cards.push_back(c.CardId);
    for (const TCharacter_BattleData& c : BattleSys::EnemyTeam) cards.push_back(c.CardId);
    return std::make_tuple(BattleSys::mBattleMode, BattleSys::mBattleSN, BattleSys::mBattleWave.size(), cards,
                           BattleSys::mMecaCtrlDic.size(), BattleMemory::isSaveBattle(EBattle::Normal),
                           BattleMemory::mDeleteCount);
}

int Count(const peers::BattleRoadClient& client, bool fromClient, std::uint8_t main, std::uint8_t sub) {
    return static_cast<int>(std::ranges::count_if(client.Frames(), [&](const peers::BattleRoadClient::Frame& f) {
        return f.fromClient == fromClient && f.main == main && f.sub == sub;
    }));
}

// A stage battle of six sample cards that win, loaded and played for a while on the battle road.
class StageBattleUnderWay {
public:
    StageBattleUnderWay() : client(rig.engine(), road) {
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        EXPECT_TRUE(battlerig::InstallSampleContent(rig.engine()));
        client.LogIn(peers::SixCardPlayer(u"Ann"));
        GData::mRandomSeed.seed(5);
        rig.SetDeltas(22222, 22222);
        EXPECT_TRUE(battlerig::AskRoadStageBattle(client, kBattle, kStage));
        EXPECT_TRUE(battlerig::OpenRoadStageBattle(rig, client)) << rig.engine().log().dump();
        for (int frames = 0; frames < kFramesBeforeMessages; ++frames) Play();
    }
    ~StageBattleUnderWay() { GStageMgr::StageID = 0; }

    void Play() {
        rig.Step();
        if (UI_Battle::mItemMsg.open) UI_Battle::OnItemMsgAnswer(false);
        if (BattleSys::mAIKind == 0 && BattlePhaseCtrl::BattlePhase < EBattlePhase::BattleWin) BattleSys::clickAIBtn(1);
        UI_Battle::OnFinishViewTouch();
        client.Exchange();
    }
    // Plays until the stage has reported its end; whether it did.
    bool PlayToTheReport() {
        for (int frames = 0; frames < kEndFrames && Count(client, true, 7, 11) == 0; ++frames) Play();
        return Count(client, true, 7, 11) == 1;
    }

    battlerig::BattleRig rig;
    peers::BattleRoad road;
    peers::BattleRoadClient client;
};

struct Arrival {
    const char* name;
    std::uint8_t main, sub;
    std::vector<std::uint8_t> payload;
};

const std::vector<std::uint8_t> kWholeDefenceEnd =
    wire::Writer().u8(0).i32(120).i32(900).i32(300).i32(15).u8(3).u8(1).i32(2001).i32(2).bytes();

TEST(BattleEndGuardTest, AnotherModesEndOrRefusalLeavesTheStageBattleToReportItsOwnEnd) {
    // clang-format off
    const std::vector<Arrival> arrivals{
        {"a defence end",                        19, 2,  kWholeDefenceEnd},
        {"a defence refusal",                    19, 2,  {1}},
        {"a defence end of a finished defence",  19, 2,  {2}},
        {"a class finish",                       8,  6,  wire::Writer().u8(0).i32(3).i32(40).u8(1).i32(0).u16(2).text(u"Bo").u16(0).bytes()},
        {"a class refusal",                      8,  6,  {1}},
        {"a class finish that cannot be settled", 8, 6,  {5}},
        {"a robbery refusal",                    8,  22, {1}},
        {"a crusade refusal",                    20, 5,  {1}},
        {"an endless tower refusal",             16, 26, {1}},
        {"an endless tower end",                 16, 26, {0, 9, 0}},
        {"a tower refusal",                      17, 3,  {1}},
        {"a tower result",                       17, 3,  {0, 1, 4}},
        {"a co-op reward",                       120, 14, {1, 40, 0, 50, 0, 0, 0}},
        {"the stage's own finish, its report not sent", 7, 11, {1}},
    };
    // clang-format on
    StageBattleUnderWay battle;
    ASSERT_LT(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleWin) << "the battle runs";
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE(std::string(a.name) + " (" + std::to_string(a.main) + "," + std::to_string(a.sub) + ")");
        const auto before = BattleDigest();
        battle.rig.engine().log().clear();
        battle.client.Deliver({{a.main, a.sub, a.payload}});
        battle.Play();
        EXPECT_EQ(BattleDigest(), before);
        EXPECT_TRUE(UI_Battle::ExistAndVisible());
        EXPECT_FALSE(UI_MsgBox::Inst()->IsShow());
        EXPECT_TRUE(battle.rig.engine().log().contains(engine::LogLevel::Warning, "dropped"));
    }
    EXPECT_EQ(Count(battle.client, true, 120, 23), 0) << "no items reported for another mode's end";
    ASSERT_TRUE(battle.PlayToTheReport()) << "phase " << static_cast<int>(BattlePhaseCtrl::BattlePhase);
    // The stage's own answer is taken: its saved battle goes with it.
    for (int frames = 0; frames < 10; ++frames) battle.Play();
    EXPECT_FALSE(BattleMemory::isSaveBattle(EBattle::Normal));
}

// The road on which auto play reached fighters whose models had gone: a stage result and a stage entry nobody
// asked for, then a whole defence end, in the middle of the battle.
TEST(BattleEndGuardTest, AStageResultAStageEntryAndADefenceEndInTheBattleLeaveItToPlayOn) {
    StageBattleUnderWay battle;
    ASSERT_LT(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleWin) << "the battle runs";
    const auto before = BattleDigest();
    battle.client.Deliver({{7, 9, wire::Writer().u8(1).u16(0).bytes()},
                           {7, 6, wire::Writer().u8(0).i32(static_cast<std::int32_t>(kStage)).u32(77).u8(0).bytes()},
                           {19, 2, kWholeDefenceEnd}});
    battle.Play();
    EXPECT_EQ(BattleDigest(), before);
    EXPECT_TRUE(UI_Battle::ExistAndVisible());
    EXPECT_TRUE(battle.PlayToTheReport()) << "phase " << static_cast<int>(BattlePhaseCtrl::BattlePhase);
}

}  // namespace BattleEndGuardTest_cpp
