// A stage battle start that comes while a stage battle runs, against the game peer's battle road: one cut short, an
// empty one and a second whole one. None may reset the battle under way: its teams, waves and saved files stay,
// and the battle still plays to its end and reports it (7,11). And the other side of that refusal: every road out of
// a battle under way ends it, so that the next start is taken. Last, the ends and refusals of the other modes that come
// while a stage battle runs: the battle plays on and reports its own end.

#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "start/Main.h"
#include "support/app/StartupRig.h"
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
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace BattleStartGuardTest_cpp {

constexpr std::uint32_t kStage = 1;
constexpr std::uint16_t kBattle = 1;
constexpr int kLoadFrames = 600;
// Into the battle when the start comes, and the frames it then has to report its end.
constexpr int kFramesBeforeStart = 200;
constexpr int kEndFrames = 30000;

// What a reset or another battle's end would empty: the battle's identity, mode, waves, both teams' cards, its
// models and its saved start.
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

// A stage battle of six sample cards at level 20, all in the team in use (they win), loaded and played for a
// while on the battle road.
class StageBattleUnderWay {
public:
    StageBattleUnderWay() : client(rig.engine(), road) {
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        EXPECT_TRUE(battlerig::InstallSampleContent(rig.engine()));
        client.LogIn(peers::SixCardPlayer(u"Ann"));
        GData::mRandomSeed.seed(5);
        rig.SetDeltas(22222, 22222);
        EXPECT_TRUE(battlerig::AskRoadStageBattle(client, kBattle, kStage));
        EXPECT_TRUE(battlerig::OpenRoadStageBattle(rig, client, kLoadFrames)) << rig.engine().log().dump();
        for (int frames = 0; frames < kFramesBeforeStart; ++frames) Play();
    }
    ~StageBattleUnderWay() { GStageMgr::StageID = 0; }

    void Play() {
        rig.Step();
        if (UI_Battle::mItemMsg.open) UI_Battle::OnItemMsgAnswer(false);
        if (BattleSys::mAIKind == 0 && BattlePhaseCtrl::BattlePhase < EBattlePhase::BattleWin) BattleSys::clickAIBtn(1);
        UI_Battle::OnFinishViewTouch();
        client.Exchange();
    }
    bool Reported() const { return Count(client, true, 7, 11) > 0; }
    // Plays until the stage has reported its end; whether it did, once.
    bool PlayToTheReport() {
        for (int frames = 0; frames < kEndFrames && !Reported(); ++frames) Play();
        return Count(client, true, 7, 11) == 1;
    }

    battlerig::BattleRig rig;
    peers::BattleRoad road;
    peers::BattleRoadClient client;
};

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
        StageBattleUnderWay battle;
        ASSERT_LT(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleWin) << "the battle runs";
        ASSERT_FALSE(battle.Reported());

        const auto start = std::ranges::find_if(battle.client.Frames(), [](const peers::BattleRoadClient::Frame& f) {
            return !f.fromClient && f.main == 7 && f.sub == 10;
        });
        ASSERT_NE(start, battle.client.Frames().end());
        const std::vector<std::uint8_t> whole = start->payload;
        const auto before = BattleDigest();
        battle.rig.engine().log().clear();
        battle.client.Deliver({{7, 10, c.payload(whole)}});
        battle.rig.Step();
        EXPECT_EQ(BattleDigest(), before);
        EXPECT_NE(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleSetting);
        EXPECT_TRUE(battle.PlayToTheReport())
            << "no (7,11) within " << kEndFrames << " frames; phase " << static_cast<int>(BattlePhaseCtrl::BattlePhase);
    }
}

}  // namespace BattleStartGuardTest_cpp

namespace BattleStartGuardTest_cpp {

// Every way out of a battle that has not reached its end lets the next start in: a battle left taken would
// refuse every start until the title. The client is up at its login screen; each row leaves a battle that is
// loading or running by one road.
TEST(BattleStartGuardTest, EveryRoadOutOfABattleUnderWayLetsTheNextStartIn) {
    struct Road {
        const char* name;
        EBattle mode;
        EBattlePhase phase;
        std::function<void()> leave;
    };
    const std::vector<Road> roads{
        {"a failed load's box in a story stage", EBattle::Normal, EBattlePhase::BattleSetting,
         [] { GFunction::PreLoadErrorBack(); }},
        {"a failed load's box in a class battle", EBattle::Class, EBattlePhase::BattleSetting,
         [] { GFunction::PreLoadErrorBack(); }},
        {"the return to the title", EBattle::Class, EBattlePhase::TurnStart, [] { Main::mInst()->BackToTitle({}); }},
        {"a restart box's restart while a stage battle runs", EBattle::Normal, EBattlePhase::ActPhase,
         [] { Main::mInst()->DoRestart({}); }},
    };
    support::app::StartupRig rig;
    ASSERT_TRUE(rig.StartToLogin());
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        BattleSys::mBattleMode = static_cast<std::int32_t>(road.mode);
        BattleSys::mBattleTaken = true;
        BattlePhaseCtrl::BattlePhase = road.phase;
        ASSERT_TRUE(BattleSys::IsBattleBusy());
        road.leave();
        rig.Engine().step(3);
        EXPECT_FALSE(BattleSys::IsBattleBusy()) << "phase " << static_cast<int>(BattlePhaseCtrl::BattlePhase);
        EXPECT_FALSE(BattleSys::StartRefused("the next start"));
    }
    EXPECT_TRUE(rig.StepUntil(&support::app::StartupRig::LoginShown)) << "the restart comes back to the login";
    BattleSys::mBattleMode = 0;
    BattleSys::mBattleTaken = false;
    BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
}

}  // namespace BattleStartGuardTest_cpp

// The ends and refusals of every other mode, and replies nobody asked for, coming while a stage battle runs: none may
// close the battle screen, empty the stage's saved files or touch its fighters, and the battle still reports its
// own end (7,11), whose answer the stage then takes.
namespace BattleStartGuardTest_cpp {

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

}  // namespace BattleStartGuardTest_cpp
