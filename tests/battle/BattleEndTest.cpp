// The end of a battle: the victory and defeat sequences, the continue prompt per mode and its answers, the continue
// itself, the report chosen per mode and the give-up button.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "data/TShopSaveData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "present/ModelAnimController.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "support/battle/BattleFixture.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace BattleEndTest {

using P = EBattlePhase;

constexpr std::int32_t kStoryStage = 12;
constexpr std::int32_t kOtherStage = 20001;

// The (main, sub) of every battle packet sent, in order.
std::vector<std::pair<int, int>> packets(const BattleLogSink& log) {
    std::vector<std::pair<int, int>> out;
    for (const BattleLogEntry& e : log.ofKind(BattleLogKind::Packet))
        out.emplace_back(int(e.numbers.at(0)), int(e.numbers.at(1)));
    return out;
}

// Tests on this fixture jump straight into the end phases and run no frames, so they check what
// entering a phase does at once. The stage id and the round phase are statics that outlive the
// fixture, which is why the destructor puts both back.
struct BattleEnd : battlerig::BattleFixture {
    BattleEnd() { setUp(); }
    ~BattleEnd() override {
        GStageMgr::StageID = 0;
        GStageRound::mMainPhase = ERoundMainPhase::NONE;
    }
    // A plain static helper, not the SetUp that GoogleTest calls: the constructor runs it once,
    // and most table tests run it again after reset() so that a row doesn't inherit the stage,
    // purse or continue count of the row before.
    static void setUp() {
        GStageMgr::StageID = kOtherStage;
        GStageRound::mMainPhase = ERoundMainPhase::NONE;
        // A continue costs 50 crystals here and the player holds 30 free plus 30 paid. Neither
        // purse covers the price alone, so the prompt's count of 60 in the rows below shows that
        // the two are added.
        TStoreSave price;
        price.ProductID = 12;
        price.Price = 50;
        GData::mStoreSaveDic.insert_or_assign(std::uint16_t{12}, price);
        GData::mRoleData.freeMoney = 30;
        GData::mRoleData.payMoney = 30;
        BattleSys::mRebornCount = 0;
    }
    static void mode(EBattle m) { BattleSys::mBattleMode = static_cast<std::int32_t>(m); }
};

// Takes every row through both outcomes in two jumps: the first leads to the banner, the second
// enters the phase after the banner, which sends the report and ends the battle. Banner 1 is a win
// and 2 a loss, except in Defence, which shows 3 either way. ClassTrain has no report and must
// still reach BattleEnd.
TEST_F(BattleEnd, EachModeSendsItsReportAfterAVictoryAndAfterADefeat) {
    struct Row {
        EBattle mode;
        std::pair<int, int> win, lose;  // (0, 0): no report
        std::uint8_t winBanner, loseBanner;
    };
    // clang-format off
    const std::vector<Row> rows{
        {EBattle::Normal,     {7, 11},   {7, 11},   1, 2},
        {EBattle::Class,      {8, 6},    {8, 6},    1, 2},
        {EBattle::ClassTrain, {0, 0},    {0, 0},    1, 2},
        {EBattle::Search,     {8, 13},   {8, 13},   1, 2},
        {EBattle::Robbery,    {8, 22},   {8, 22},   1, 2},
        {EBattle::Connect,    {120, 14}, {120, 14}, 1, 2},
        {EBattle::ConnectOut, {120, 14}, {120, 14}, 1, 2},
        {EBattle::Defence,    {19, 2},   {19, 2},   3, 3},
        {EBattle::Demon,      {20, 5},   {20, 5},   1, 2},
        {EBattle::Sanctuary,  {16, 26},  {16, 26},  1, 2},
        {EBattle::Tower,      {17, 3},   {17, 3},   1, 2},
    };
    // clang-format on
    for (const Row& row : rows) {
        for (const bool isWin : {true, false}) {
            SCOPED_TRACE(std::to_string(int(row.mode)) + (isWin ? " win" : " lose"));
            reset();
            mode(row.mode);
            log.clear();
            BattlePhaseCtrl::SetBattlePhase(isWin ? P::BattleWinWaitPoseEnd : P::BattleLoseNotContinue, 0.0f);
            EXPECT_EQ(lastPort("UIport_GameFinishView"),
                      (std::vector<double>{double(isWin ? row.winBanner : row.loseBanner)}));
            EXPECT_EQ(phases().back(), int(isWin ? P::BattlwWinWaitVictoryStart : P::BattleLoseWaitFailStart));
            BattlePhaseCtrl::SetBattlePhase(isWin ? P::BattleWinWaitVictoryEnd : P::BattleLoseWaitFailEnd, 0.0f);
            const std::pair<int, int> expected = isWin ? row.win : row.lose;
            // The log has not been cleared since before the first jump, so a report sent with the
            // banner as well as after it would show here as two pairs and fail.
            const auto sent = packets(log);
            if (expected.first == 0)
                EXPECT_TRUE(sent.empty());
            else
                EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{expected}));
            EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleEnd);
        }
    }
}

TEST_F(BattleEnd, AGiveUpInCoopLeavesWithoutAReportAndTheFirstRobberyOfTheTutorialReportsNothing) {
    mode(EBattle::Connect);
    // The same mode reports {120, 14} after an ordinary defeat. With the second argument true no
    // packet goes out and the return from co-op is called instead, exactly once.
    BattleSys::SendBattleLoseProtocal(false, true);
    EXPECT_TRUE(packets(log).empty());
    EXPECT_EQ(log.count(BattleLogKind::Call, "ConnectBattle::connectBattleReturn"), 1u);

    mode(EBattle::Robbery);
    GData::mIsInFirstTime = true;
    // Both sides of the tutorial's exception: with the first-time flag on, step 0 still sends the
    // Robbery report {8, 22}, while step 1 holds it back. The battle has to reach BattleEnd
    // without the report too.
    UI_NoviceTeaching::mFirstTimeTeachStep = 0;
    BattleSys::SendBattleWinProtocal();
    EXPECT_EQ(packets(log), (std::vector<std::pair<int, int>>{{8, 22}})) << "step 214 not reached yet";
    log.clear();
    UI_NoviceTeaching::mFirstTimeTeachStep = 1;
    BattleSys::SendBattleWinProtocal();
    UI_NoviceTeaching::mFirstTimeTeachStep = 0;
    EXPECT_TRUE(packets(log).empty());
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleEnd);
}

// The kind combines two choices: 11 or 12 on a story stage and in the endless tower, 1 or 2 on
// another stage, 21 or 22 in co-op, the lower of each pair for water and the higher for crystals.
// Water goes first whenever the player holds some: 2 water show as 2 held and 1 needed, none as 60
// crystals against 50.
TEST_F(BattleEnd, TheContinuePromptFollowsTheModeAndWhatThePlayerHolds) {
    struct Row {
        const char* name;
        EBattle mode;
        std::int32_t stage;
        std::uint32_t water;
        std::uint8_t kind;
        std::int32_t text;
        std::uint32_t count, cost;
        bool countsDown;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"story stage, water",        EBattle::Normal,     kStoryStage, 2, 11, 111012, 2,  1,  false},
        {"story stage, crystals",     EBattle::Normal,     kStoryStage, 0, 12, 111013, 60, 50, false},
        {"endless tower, water",      EBattle::Sanctuary,  0,           1, 11, 111012, 1,  1,  false},
        {"endless tower, crystals",   EBattle::Sanctuary,  0,           0, 12, 111013, 60, 50, false},
        {"other stage, water",        EBattle::Normal,     kOtherStage, 3, 1,  111001, 3,  1,  false},
        {"other stage, crystals",     EBattle::Normal,     kOtherStage, 0, 2,  111008, 60, 50, false},
        {"co-op, water",              EBattle::Connect,    0,           1, 21, 111001, 1,  1,  true},
        {"co-op left, crystals",      EBattle::ConnectOut, 0,           0, 22, 111008, 60, 50, true},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        setUp();
        mode(row.mode);
        GStageMgr::StageID = row.stage;
        GData::mRoleData.rebornWater = row.water;
        // Getting to the prompt takes two calls: the first starts the defeat, the second jumps
        // over the wait that would otherwise need frames. Both arguments are off, since a defeat
        // that counts won or comes from the give-up button offers no continue.
        BattlePhaseCtrl::SetBattlePhaseLose(false, false);
        BattlePhaseCtrl::SetBattlePhase(P::BattleLoseWaitStartEnd, 0.0f);
        const UI_Battle::ItemMsg& msg = UI_Battle::mItemMsg;
        ASSERT_TRUE(msg.open);
        EXPECT_EQ(msg.kind, row.kind);
        EXPECT_EQ(msg.textId, row.text);
        EXPECT_EQ(msg.itemCount, row.count);
        EXPECT_EQ(msg.needNum, row.cost);
        EXPECT_EQ(msg.closeAt > 0, row.countsDown);
        EXPECT_TRUE(BattleSys::mIsClickPause) << "the battle waits paused";
        EXPECT_EQ(lastPort("UIport_AutoBattle"), (std::vector<double>{0}));
        EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleLoseWaitStartEnd);
    }
}

// Each row breaks one rule and keeps to the others, so a prompt that appears points to the rule
// that failed. The defeat then passes in the same call to the banner with number 2, even when it
// counts as won.
TEST_F(BattleEnd, NoContinueIsOfferedWhereTheRulesForbidIt) {
    struct Row {
        const char* name;
        EBattle mode;
        std::int32_t stage;
        std::int32_t rebornCount;
        std::uint8_t winKind;
        bool loseIsWin, clickButton, novice;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"a class battle",                     EBattle::Class,     0,           0, 0, false, false, false},
        {"the second defeat on a story stage", EBattle::Normal,    kStoryStage, 1, 0, false, false, false},
        {"the second in the endless tower",    EBattle::Sanctuary, 0,           1, 0, false, false, false},
        {"a co-op battle of a turn limit",     EBattle::Connect,   0,           0, 2, false, false, false},
        {"a defeat that counts won",           EBattle::Normal,    kOtherStage, 0, 7, true,  false, false},
        {"the give-up button",                 EBattle::Normal,    kOtherStage, 0, 0, false, true,  false},
        {"the tutorial",                       EBattle::Normal,    kOtherStage, 0, 0, false, false, true},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        setUp();
        mode(row.mode);
        GStageMgr::StageID = row.stage;
        // Five water, so that a missing prompt can't be put down to a player with nothing to pay
        // with.
        GData::mRoleData.rebornWater = 5;
        BattleSys::mRebornCount = row.rebornCount;
        BattleSys::mWinKind = row.winKind;
        GData::mIsNovice = row.novice;
        BattlePhaseCtrl::SetBattlePhaseLose(row.loseIsWin, row.clickButton);
        BattlePhaseCtrl::SetBattlePhase(P::BattleLoseWaitStartEnd, 0.0f);
        EXPECT_FALSE(UI_Battle::mItemMsg.open);
        EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleLoseWaitFailStart);
        EXPECT_EQ(lastPort("UIport_GameFinishView"), (std::vector<double>{2}));
    }
}

// After a yes that can be paid, the request goes out and the phase stays at
// BattleLoseWaitStartEnd; a no, or too few crystals, leads to the banner. In running co-op those
// two report my side out with {120, 21} and keep the phase, since the partners still fight; once
// co-op has been left, the ordinary path applies again. The boundary is tested with 49 crystals
// against a price of 50.
TEST_F(BattleEnd, ThePromptsAnswersPayOrGoOnToTheBanner) {
    struct Row {
        const char* name;
        EBattle mode;
        std::uint32_t water;
        std::uint32_t crystals;
        bool yes;
        std::vector<std::pair<int, int>> sent;
        P phase;        // where the battle is then
        bool lostCoop;  // my side reported out to the co-op server
        bool box;       // the crystals-lacking message shows
    };
    using W = std::vector<std::pair<int, int>>;
    // clang-format off
    const std::vector<Row> rows{
        {"water: yes asks for the continue",             EBattle::Normal,     1, 0,  true,  W{{2, 12}},  P::BattleLoseWaitStartEnd,  false, false},
        {"crystals: yes buys it",                        EBattle::Normal,     0, 60, true,  W{{14, 14}}, P::BattleLoseWaitStartEnd,  false, false},
        {"crystals short: the message and the banner",   EBattle::Normal,     0, 49, true,  W{},         P::BattleLoseWaitFailStart, false, true},
        {"no: the banner",                               EBattle::Normal,     1, 0,  false, W{},         P::BattleLoseWaitFailStart, false, false},
        {"co-op no: my side is out, the battle goes on", EBattle::Connect,    1, 0,  false, W{{120, 21}}, P::BattleLoseWaitStartEnd, true,  false},
        {"co-op crystals short: out as well",            EBattle::Connect,    0, 10, true,  W{{120, 21}}, P::BattleLoseWaitStartEnd, true,  true},
        {"left co-op no: the banner",                    EBattle::ConnectOut, 1, 0,  false, W{},         P::BattleLoseWaitFailStart, false, false},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        setUp();
        mode(row.mode);
        GData::mRoleData.rebornWater = row.water;
        // The paid purse is emptied, so the row's number is the whole sum: 60 covers the price of
        // 50, while 49 and 10 do not.
        GData::mRoleData.freeMoney = row.crystals;
        GData::mRoleData.payMoney = 0;
        // The message box is shared between rows: one opened by a crystals-short row could still
        // be visible in the next, which expects none.
        UI_MsgBox::Inst()->Close();
        BattlePhaseCtrl::SetBattlePhaseLose(false, false);
        BattlePhaseCtrl::SetBattlePhase(P::BattleLoseWaitStartEnd, 0.0f);
        log.clear();
        ASSERT_TRUE(UI_Battle::OnItemMsgAnswer(row.yes));
        EXPECT_FALSE(UI_Battle::mItemMsg.open);
        EXPECT_EQ(packets(log), row.sent);
        EXPECT_EQ(BattlePhaseCtrl::BattlePhase, row.phase);
        EXPECT_EQ(log.count(BattleLogKind::Call, "ConnectBattle::sendMyTeamGameOver"), row.lostCoop ? 1u : 0u);
        if (row.lostCoop) {
            EXPECT_FALSE(BattleSys::mIsClickPause) << "the partners fight on";
        }
        EXPECT_EQ(UI_MsgBox::ExistAndVisible(), row.box);
    }
}

TEST_F(BattleEnd, ARefusedContinueGoesOnToTheBanner) {
    GData::mRoleData.rebornWater = 1;
    BattlePhaseCtrl::SetBattlePhaseLose(false, false);
    BattlePhaseCtrl::SetBattlePhase(P::BattleLoseWaitStartEnd, 0.0f);
    ASSERT_TRUE(UI_Battle::OnItemMsgAnswer(true));
    // After a yes the prompt is closed and the phase hasn't moved, so the refusal has to carry the
    // battle to the banner; if it did nothing, the player would be left with neither.
    BattlePhaseCtrl::continueRefused();
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleLoseWaitFailStart);
    // Elsewhere a refusal changes nothing.
    BattlePhaseCtrl::continueRefused();
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleLoseWaitFailStart);
}

// The button needs two things at once: a battle state in which a round runs, and a phase outside
// the turn end. The first row has the phase but not the state, the second the state but not the
// phase. An enemy round is accepted during ConnectWaitAtkBuff.
TEST_F(BattleEnd, TheGiveUpButtonWaitsForTheBattleStateAndSkipsTurnEnds) {
    struct Row {
        const char* name;
        BattleControlState state;
        P phase;
        bool takes;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"a banner shows",             BattleControlState::StartPrepare, P::ActPhase,           false},
        {"a turn end",                 BattleControlState::Rire_Time,    P::TurnEndWaitIdleStart, false},
        {"my round",                   BattleControlState::Rire_Time,    P::ActPhase,           true},
        {"the co-op attack-buff wait", BattleControlState::Enemy_Round,  P::ConnectWaitAtkBuff, true},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        mode(EBattle::Class);
        BattlePhaseCtrl::SetBattlePhase(row.phase, 0.0f);
        // Written after the phase jump, so nothing done on entering that phase can overwrite the
        // row's state.
        UI_Battle::BattleState = row.state;
        BattleSys::battleLoseBtn();
        EXPECT_EQ(BattlePhaseCtrl::mLoseIsClickButton, row.takes);
        EXPECT_EQ(BattlePhaseCtrl::IsLosePhase(), row.takes);
    }
    // In co-op after my side already lost, straight to the banner.
    reset();
    mode(EBattle::Connect);
    // With my side marked as already lost, the press doesn't start another defeat with its wait
    // and prompt: the phase is the banner's right after the call.
    BattleSys::mIsLose = true;
    UI_Battle::BattleState = BattleControlState::Rire_Time;
    BattlePhaseCtrl::SetBattlePhase(P::ActPhase, 0.0f);
    BattleSys::battleLoseBtn();
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleLoseWaitFailStart);
}

TEST_F(BattleEnd, TheWinConditionTextShowsTheKindAndItsNumber) {
    // Both texts are registered so that the choice between them shows. Text 41002 carries the
    // placeholder {0}, filled from mWinKindProp, so 12 gives "Within 12 turns". With showWinProp
    // at 0 the plain text comes back, although the win kind is 2.
    GData::mCommonStrDic.insert_or_assign(41001, TTextData{41001, u"Defeat all"});
    GData::mCommonStrDic.insert_or_assign(41002, TTextData{41002, u"Within {0} turns"});
    BattleSys::mWinKind = 2;
    BattleSys::mWinKindProp = 12;
    BattleSys::mBattleData.showWinProp = 0;
    EXPECT_EQ(BattleSys::getWinKindStr(), u"Defeat all");
    BattleSys::mBattleData.showWinProp = 1;
    EXPECT_EQ(BattleSys::getWinKindStr(), u"Within 12 turns");
    // A class battle shows the number whatever showWinProp says: the flag is 0 again, yet the text
    // is the one with the turns.
    mode(EBattle::Class);
    BattleSys::mBattleData.showWinProp = 0;
    EXPECT_EQ(BattleSys::getWinKindStr(), u"Within 12 turns");
}

// ---- scenarios through frames ----

// Two of my cards (NPCs 10 and 11) against one monster, every animation a tenth of a second.
struct BattleEndFlow : ::testing::Test {
    battlerig::BattleRig rig;

    BattleEndFlow() {
        rig.AddChars({{.id = 1, .actionID = 1, .npcID = 10}, {.id = 2, .actionID = 1, .npcID = 11}, {.id = 300}});
        // Every animation from 0 through Win gets a length under action id 1, the one that cards 1
        // and 2 name. An animation numbered after Win gets none from this loop.
        std::vector<std::pair<ESkillAnimation, float>> times;
        for (int a = 0; a <= int(ESkillAnimation::Win); ++a) times.emplace_back(ESkillAnimation(a), 0.1f);
        rig.AddAnims({{1, times}});
        TPlayerLvData lv;
        lv.lv = 1;
        lv.bp = 10;
        GData::mPlayerLvDic.insert_or_assign(std::uint16_t{1}, lv);
        // Card 999 only fills bag position 0, which names no card. The team entries 1 and 2 are
        // bag positions and so land on cards 1 and 2.
        rig.SetBag({{999, 1}, {1, 1}, {2, 1}});
        rig.SetTeam({1, 2});
        rig.SetMode(EBattle::Normal);
        BattleSys::BattleSysStart();
        GStageMgr::StageID = kOtherStage;
        BattleSys::mRebornCount = 0;
        rig.ScreenReady();
        rig.Place(0, 1);
        rig.Place(1, 2);
        rig.Place(6, 300);
        // Microseconds per frame, battle time first and real time second. At 0.1 s a frame, a
        // limit of 100 frames is ten seconds.
        rig.SetDeltas(100'000, 100'000);
        // The round is under way: no banner shows.
        UI_Battle::BattleState = BattleControlState::Rire_Time;
        rig.Log().clear();
    }
    ~BattleEndFlow() override { GStageMgr::StageID = 0; }

    std::vector<int> phases() {
        std::vector<int> out;
        for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::BattlePhase)) out.push_back(int(e.numbers[0]));
        return out;
    }
    // Tries the touch again each frame, since the banner may not take one yet, and gives up after
    // 100 frames. A failed ASSERT returns only from this helper, so callers check the phase that
    // follows for themselves.
    void touchFinish() {
        ASSERT_TRUE(rig.StepUntil([] { return UI_Battle::OnFinishViewTouch(); }, 100)) << rig.Log().dump();
    }
};

TEST_F(BattleEndFlow, AVictoryPosesShowsTheBannerAndReportsOnceItIsTouched) {
    BattleSys::EnemyTeam[0].Hp_Now = 0;
    // A single scripted draw of 1 picks the second of the two members for the win line. The source
    // is taken out again at the banner, so later draws don't come from it and the rig keeps no
    // pointer to a local object.
    engine::testkit::ScriptedRandom rnd{1};
    rig.InjectRandom(&rnd);
    BattlePhaseCtrl::SetBattlePhase(P::BattleWin, 0.0f);
    ASSERT_TRUE(rig.StepUntil([] { return BattlePhaseCtrl::BattlePhase == P::BattlwWinWaitVictoryStart; }, 100))
        << rig.Log().dump();
    rig.InjectRandom(nullptr);
    touchFinish();
    ASSERT_TRUE(rig.StepUntil([] { return BattlePhaseCtrl::BattlePhase == P::BattleEnd; }, 10));
    EXPECT_EQ(phases(), (std::vector<int>{47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 65})) << rig.Log().dump();
    std::vector<double> sounds;
    for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::Sound)) sounds.push_back(e.numbers[0]);
    // The second member (NPC 11) was drawn to speak its win line, then the jingle.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 1105), sounds.end()) << rig.Log().dump();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 22), sounds.end());
    int poses = 0;
    for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::ModelPlay, "Play"))
        if (e.numbers.at(1) == double(ESkillAnimation::Win)) ++poses;
    EXPECT_EQ(poses, 2) << "both members pose";
    EXPECT_EQ(packets(rig.Log()), (std::vector<std::pair<int, int>>{{7, 11}}));
    EXPECT_TRUE(BattleSys::mMecaCtrlDic.empty());
}

TEST_F(BattleEndFlow, TheTutorialsSecondStageLooksWeakForThreeSecondsAndCountsAsWon) {
    BattleSys::EnemyTeam[0].Hp_Now = 0;
    GData::mIsNovice = true;
    // Stands in for the tutorial's progress: this one group and step answer 2 and all others 0,
    // which sends the victory into the weak-look phase.
    UI_NoviceTeaching::mScriptedCheckStep = [](std::int32_t group, std::int32_t step) {
        return group == 221 && step == 221010 ? 2 : 0;
    };
    BattlePhaseCtrl::SetBattlePhase(P::BattleWin, 0.0f);
    ASSERT_TRUE(rig.StepUntil([] { return BattlePhaseCtrl::BattlePhase == P::BattleWinWaitNoviceStage2Weak; }, 100));
    // Three seconds at 0.1 s a frame are 30 frames: after 29 the phase still holds, after 31 it is
    // over, which leaves a frame of room on either side of the boundary. BattleEnd then comes
    // without a touch on the banner.
    rig.Step(29);
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleWinWaitNoviceStage2Weak);
    rig.Step(2);
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleEnd);
    EXPECT_EQ(packets(rig.Log()), (std::vector<std::pair<int, int>>{{7, 11}}));
}

TEST_F(BattleEndFlow, APausedDefeatSkipsTheWaitAndADeclinedContinueEndsAtTheBanner) {
    BattleSys::BattleTeam[0].Hp_Now = 0;
    BattleSys::BattleTeam[1].Hp_Now = 0;
    GData::mRoleData.rebornWater = 1;
    // Paused before the defeat starts, so its wait is passed over: the log holds 59 and 61 right
    // after the call, without 60 and without a single frame run.
    BattleSys::pauseOn();
    BattlePhaseCtrl::SetBattlePhaseLose(false, false);
    EXPECT_EQ(phases(), (std::vector<int>{59, 61}));
    ASSERT_TRUE(UI_Battle::OnItemMsgAnswer(false));
    touchFinish();
    ASSERT_TRUE(rig.StepUntil([] { return BattlePhaseCtrl::BattlePhase == P::BattleEnd; }, 10));
    EXPECT_EQ(phases(), (std::vector<int>{59, 61, 62, 63, 64, 65}));
    EXPECT_EQ(packets(rig.Log()), (std::vector<std::pair<int, int>>{{7, 11}}));
}

TEST_F(BattleEndFlow, AContinueRebuildsMyTeamFillsThePowerAndStartsMyRound) {
    // One member has fallen and one is wounded and carries a buff, so both kinds of recovery are
    // seen. The enemy gets damage and the same buff to show that a continue leaves that side
    // alone.
    BattleSys::BattleTeam[0].Hp_Now = 0;
    BattleSys::BattleTeam[1].Hp_Now = 7;
    BattleSys::BattleTeam[1].BuffState = {{3, 100, 0, 2, 0}};
    BattleSys::EnemyTeam[0].Hp_Now = 123;
    BattleSys::EnemyTeam[0].BuffState = {{3, 100, 0, 2, 0}};
    BattleSys::mNowActPower = 0;
    BattleSys::mWinKind = 2;
    BattleSys::mWinKindProp = 20;
    BattleSys::totalTurnNum = 9;
    BattleSys::mNowWave = 1;
    BattlePhaseCtrl::SetBattlePhaseLose(false, false);
    rig.Log().clear();
    BattlePhaseCtrl::battleLoseContinue();
    EXPECT_EQ(BattleSys::mRebornCount, 1);
    EXPECT_EQ(BattleSys::totalTurnNum, 1) << "the turn limit starts again with the new round";
    for (std::uint8_t idx : {0, 1}) {
        // The check above 7 matters because the next line would also hold with current and maximum
        // health both at 0. The unary plus prints the index as a number, since a std::uint8_t
        // streams as a character.
        EXPECT_GT(BattleSys::BattleTeam[idx].Hp_Now, 7) << +idx;
        EXPECT_EQ(BattleSys::BattleTeam[idx].Hp_Now, BattleSys::BattleTeam[idx].Hp_Max) << +idx;
        EXPECT_TRUE(BattleSys::BattleTeam[idx].BuffState.empty()) << +idx;
    }
    EXPECT_EQ(BattleSys::EnemyTeam[0].Hp_Now, 123);
    EXPECT_EQ(BattleSys::EnemyTeam[0].BuffState.size(), 1u);
    EXPECT_EQ(BattleSys::mNowActPower, BattleSys::getMaxActPower(false));
    EXPECT_EQ(rig.Log().count(BattleLogKind::Effect, "09_06_03_000"), 2u);
    const auto rounds = rig.Log().ofKind(BattleLogKind::ScreenPort, "UIport_SetRoundStart");
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].numbers, (std::vector<double>{0}));
    EXPECT_FALSE(BattleSys::mIsClickPause);
    // A story stage allows it once.
    GStageMgr::StageID = kStoryStage;
    EXPECT_FALSE(BattleSys::isRebornBattle());
}

TEST_F(BattleEndFlow, AnUnansweredCoopPromptClosesAfterTenSecondsOfRealTime) {
    rig.SetMode(EBattle::Connect);
    GData::mRoleData.rebornWater = 1;
    // A frame is now one second of real time but only 0.1 s of battle time. Nine frames leave the
    // prompt open and eleven close it; by then just 1.1 s of battle time could have passed, so the
    // countdown has to follow the real clock.
    rig.SetDeltas(100'000, 1'000'000);
    BattleSys::pauseOn();
    BattlePhaseCtrl::SetBattlePhaseLose(false, false);
    ASSERT_TRUE(UI_Battle::mItemMsg.open);
    rig.Step(9);
    EXPECT_TRUE(UI_Battle::mItemMsg.open);
    rig.Step(2);
    EXPECT_FALSE(UI_Battle::mItemMsg.open);
    EXPECT_EQ(rig.Log().count(BattleLogKind::Call, "ConnectBattle::sendMyTeamGameOver"), 1u);
}

TEST_F(BattleEndFlow, AStageRoundAnswersThePromptItselfASecondLater) {
    GStageRound::mMainPhase = ERoundMainPhase::BATTLE;
    GData::mRoleData.rebornWater = 1;
    // A frame is a quarter of a real second, so the prompt is still open after 0.75 s and has been
    // answered after 1.5 s.
    rig.SetDeltas(100'000, 250'000);
    BattleSys::pauseOn();
    BattlePhaseCtrl::SetBattlePhaseLose(false, false);
    ASSERT_TRUE(UI_Battle::mItemMsg.open);
    rig.Step(3);
    EXPECT_TRUE(UI_Battle::mItemMsg.open);
    // Its setting allows no automatic continue: no, and the banner.
    rig.Step(3);
    EXPECT_FALSE(UI_Battle::mItemMsg.open);
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, P::BattleLoseWaitFailStart);
    // The fixture's destructor restores only the stage id, so the round phase is put back here.
    GStageRound::mMainPhase = ERoundMainPhase::NONE;
}

}  // namespace BattleEndTest
