// A stage from the server's yes to the way back: the process list of a step, each event's run, the battle-start
// and stage-clear requests byte by byte, the stage result, and the return to the map screen. The server's frames
// are written by the servers' own codec; what the client sent is cut by it too.

#include "app/FrameTaskManager.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "net/ClientRequests.h"
#include "net/NetTestUtil.h"
#include "net/handlers/QEVProtocol.h"
#include "packet/PacketData.h"
#include "rules/GMissionMgr.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "support/net/WireCodec.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/character/UI_Meet.h"
#include "ui/character/UI_SkillGet.h"
#include "ui/event/UI_PointFinish.h"
#include "ui/explore/UI_ExploreFinish.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/social/UI_Friend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace StageFlowTest_cpp {

constexpr const char* kHost = "game.test";
constexpr std::uint16_t kPort = 5173;
constexpr std::int32_t kStoryStage = 5;
constexpr std::int32_t kRoadStage = 10302;
constexpr std::int32_t kFreeStage = 100201;
constexpr std::int32_t kActivityStage = 1020005;
constexpr std::uint32_t kSerial = 0x01020304;

using Evts = std::vector<std::vector<std::int32_t>>;

TStageStepData Step(std::uint16_t storyBefore, std::uint16_t battle, std::uint16_t storyAfter, std::int32_t map) {
    TStageStepData step;
    step.mainEvtCompAy[0].praValAy = {storyBefore, battle, storyAfter};
    step.advMapID = map;
    step.advBgID = map != 0 ? 8 : 0;
    step.terrianType = 4;
    return step;
}

Evts Flat(const std::vector<TProcEvt>& list) {
    Evts out;
    for (const TProcEvt& e : list) {
        std::vector<std::int32_t> row{e.procType};
        if (e.procPra1 != 0 || e.procPra2 != 0) row.push_back(e.procPra1);
        if (e.procPra2 != 0) row.push_back(e.procPra2);
        out.push_back(row);
    }
    return out;
}

class StageFlowTest : public ::testing::Test {
protected:
    StageFlowTest() {
        net_test::ResetNetState();
        GData::ResetStore();
        Reset();
        // The finish screen's layout has to be there before the first frame.
        ui_test::InstallLayouts(t);
        EXPECT_TRUE(net_test::ConnectSocket(t, socket, kHost, kPort));
        Send(1, 1, wire::Writer());
    }
    ~StageFlowTest() override {
        Reset();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    static void Reset() {
        GStageMgr::StageID = 0;
        GStageMgr::mStageSN = 0;
        GStageMgr::mBattleWinLose = 0;
        GStageMgr::mIsStageOver = false;
        GStageMgr::mWaitStageResult = false;
        GStageMgr::mIsGetAllClearReward = false;
        GStageMgr::mNeedShowBagFullMsg = false;
        GStageMgr::mNowInBattle = false;
        GStageMgr::ClearProcEvtList();
        GStageRound::mMainPhase = ERoundMainPhase::NONE;
        GStageRound::mStopCount = 0;
        UI_AvgMode::mPlayAvgCount = 0;
        UI_PointFinish::mOpenCount = 0;
        UI_PointFinish::CloseAndDestroy();
        UI_PointFinish::mStepIsFinish = true;
        UI_SkillGet::mOpenCount = 0;
        UI_ExploreFinish::mOpenCount = 0;
        UI_ExploreFinish::mOnCloseMode = 0;
        UI_Friend::CloseAndDestroy();
        UI_ExploreSetting::mChooseFriendId = 0;
        BattleMemory::mDeleteFieldCount = 0;
        UI_Meet::mMeetCount = 0;
    }
    // The server's answer to a request of those numbers.
    void Send(std::uint8_t main, std::uint8_t sub, const wire::Writer& w) {
        socket->NoteAsked(main, sub);
        std::vector<std::uint8_t> frame = wire::serverFrame(main, sub, w.bytes());
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(kHost, kPort).peer().deliver(frame);
        t.step(2);
    }
    void AddStage(std::int32_t id, const TStageStepData& step, std::uint8_t clearTimes = 1) {
        TStageData stage;
        stage.stageID = id;
        stage.clearTimes = clearTimes;
        stage.stageStepDataAy.push_back(step);
        GData::mStageDic[id] = stage;
        if (id >= 100000) GData::mStageStatDic[id] = 0;
    }
    void Enter(std::int32_t id) {
        GStageMgr::EnterStage(id, kSerial, false, -1);
        t.step(2);
    }
    std::vector<std::uint8_t> Last(std::uint8_t main, std::uint8_t sub) {
        return client_requests::Last(t, kHost, kPort, main, sub);
    }
    std::size_t Sent(std::uint8_t main, std::uint8_t sub) { return client_requests::Count(t, kHost, kPort, main, sub); }
    bool AtHome() { return UI_MainBottom::NowLvAPage().Page == EPage::HOME; }
    // The clear window takes a tap once its effect has played, and the way back goes on when it has gone.
    void CloseTheClearWindow() {
        ASSERT_TRUE(t.stepUntil(
            [] {
                return UI_ExploreFinish::IsExist() && UI_ExploreFinish::Inst()->IsLoaded() &&
                       UI_ExploreFinish::Inst()->IsCanClose();
            },
            400));
        UI_ExploreFinish::Inst()->BtnCloseClick(nullptr);
        ASSERT_TRUE(t.stepUntil([] { return !UI_ExploreFinish::IsExist(); }, 200));
        t.step(8);
    }
    std::int32_t BoxShown() { return UI_MsgBox::Inst()->IsShow() ? UI_MsgBox::Inst()->Shown().strID : 0; }

    engine::testkit::TestEngine t;
    QEVProtocol* socket = nullptr;
};

TEST_F(StageFlowTest, EveryKindOfStepBuildsItsProcessList) {
    struct Case {
        const char* name;
        TStageStepData step;
        Evts list;
    };
    const std::vector<Case> cases = {
        {"story only, no map", Step(11, 0, 0, 0), {{25, 2}, {2, 11}, {6}, {1}}},
        {"battle only, no map", Step(0, 9, 0, 0), {{3, 9}, {4, 1}, {6}, {1}}},
        {"story, battle, story, no map", Step(11, 9, 12, 0), {{2, 11}, {3, 9}, {4, 1}, {25, 2}, {2, 12}, {6}, {1}}},
        {"nothing, no map", Step(0, 0, 0, 0), {{6}, {1}}},
        {"battle, map", Step(0, 9, 0, 3), {{3, 9}, {4}, {5, 3, 8}}},
        {"story, map", Step(11, 0, 0, 3), {{2, 11}, {5, 3, 8}}},
        {"nothing, map", Step(0, 0, 0, 3), {{5, 3, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Flat(GStageMgr::BuildProcEvtList(c.step)), c.list);
    }
    // A component with fewer than three values counts the missing ones as none.
    TStageStepData shortComp = Step(0, 0, 0, 0);
    shortComp.mainEvtCompAy[0].praValAy = {11};
    EXPECT_EQ(Flat(GStageMgr::BuildProcEvtList(shortComp)), (Evts{{25, 2}, {2, 11}, {6}, {1}}));
}

TEST_F(StageFlowTest, EntryClosesTheScreensSetsTheFieldAndRunsTheFirstEvent) {
    AddStage(kFreeStage, Step(0, 9, 0, 0));
    UI_MainBottom::Inst();
    UI_Map_M::Inst();
    GStageMgr::mBattleWinLose = 1;
    Enter(kFreeStage);
    EXPECT_EQ(GStageMgr::StageID, kFreeStage);
    EXPECT_EQ(GStageMgr::mStageSN, kSerial);
    EXPECT_FALSE(UI_Map_M::IsExist());
    EXPECT_FALSE(UI_MainBottom::IsExist());
    EXPECT_EQ(BattleSys::mBattleField, 4);
    // The outcome of an earlier battle survives entry.
    EXPECT_EQ(GStageMgr::mBattleWinLose, 1);
    // Battle 9, kind 2, the stage id, no untargeted and no member buffs.
    EXPECT_EQ(Last(7, 10), (std::vector<std::uint8_t>{9, 0, 2, 0x69, 0x87, 0x01, 0x00, 0, 0}));
    EXPECT_EQ(GStageMgr::mNowProcEvtIdx, 1);
}

TEST_F(StageFlowTest, AResumedStepGoesOnFromItsSavedBattleWithoutAskingForANewOne) {
    AddStage(kFreeStage, Step(11, 9, 12, 0));
    GData::mPlayerLoginInfo.playerID = 7001;
    // Nothing saved: the entry logs and goes back as before.
    GStageMgr::EnterStage(kFreeStage, kSerial, true, 0);
    t.step(2);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "no saved stage to resume"));
    // A stage battle saved with its friend card.
    Reset();
    BattleSys::mBattleMode = 0;
    BattleSys::mBattleData.battleID = 9;
    BattleSys::mBattleSN = 77;
    BattleSys::mBattleWave = {TBattleWave{}};
    BattleMemory::saveBattleStart();
    BattleSys::mFriend.cardID = 321;
    BattleSys::mBattleField = 4;
    BattleMemory::saveBattleFieldAndFriend();
    BattleSys::mBattleSN = 0;
    BattleSys::mFriend = {};
    const std::size_t starts = Sent(7, 10);
    GStageMgr::EnterStage(kFreeStage, kSerial, true, 0);
    t.step(2);
    EXPECT_EQ(Sent(7, 10), starts) << "no new battle is asked for";
    EXPECT_TRUE(GStageMgr::mNowInBattle);
    EXPECT_EQ(BattleSys::mBattleSN, 77u);
    EXPECT_EQ(BattleSys::mFriend.cardID, 321);
    // The events after the battle follow it: its result, then the story after it.
    EXPECT_EQ(GStageMgr::mNowProcEvtIdx, 2);
}

TEST_F(StageFlowTest, EntryErrorsShowTheFixedTextAndItsOkGoesBackWithoutOffers) {
    struct Case {
        const char* name;
        std::int32_t stage;
        std::int32_t forceStep;
        bool box;
    };
    TStageData twoSteps;
    twoSteps.stageID = kFreeStage;
    twoSteps.clearTimes = 2;
    twoSteps.stageStepDataAy = {Step(0, 9, 0, 0), Step(0, 8, 0, 0)};
    GData::mStageDic[kFreeStage] = twoSteps;
    GData::mStageDic[100203].stageID = 0;
    GData::mStageStatDic[100203] = 0;
    for (const Case& c : {Case{"stage 0 is silent", 0, -1, false}, Case{"not open", 100202, -1, true},
                          Case{"no record", 100203, -1, true}, Case{"step past the array", kFreeStage, 2, true}}) {
        SCOPED_TRACE(c.name);
        Reset();
        UI_MsgBox::Inst()->Close();
        UI_ExploreSetting::mChooseFriendId = 77;
        GPlayerPrefs::UnFinishStageID(kFreeStage);
        GStageMgr::EnterStage(c.stage, kSerial, false, c.forceStep);
        t.step(1);
        EXPECT_EQ(UI_MsgBox::Inst()->IsShow(), c.box);
        if (!c.box) continue;
        EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"EnterStage error!");
        ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        t.step(3);
        EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0);
        // Home without pages, else on the stage's area map, which the open pages lead to.
        EXPECT_TRUE(AtHome() || UI_MainBottom::NowLvAPage().Page == EPage::LOCAL);
        EXPECT_FALSE(UI_Friend::IsExist()) << "no friend offer on the way back";
        EXPECT_EQ(GStageMgr::StageID, 0);
    }
    // With clearTimes 0 the first step plays whatever step is given.
    Reset();
    twoSteps.clearTimes = 0;
    GData::mStageDic[kFreeStage] = twoSteps;
    GStageMgr::EnterStage(kFreeStage, kSerial, false, 5);
    t.step(1);
    EXPECT_EQ(Last(7, 10).front(), 9);
}

TEST_F(StageFlowTest, EventsRunByTypeAndAWaitingEventIsFollowedOnTheNextDoProc) {
    AddStage(kFreeStage, Step(11, 9, 12, 0));
    Enter(kFreeStage);
    // The first story plays (a script the test set does not hold: it ends at its first advance) and calls DoProc.
    EXPECT_EQ(UI_AvgMode::mLastAvgID, 11);
    ASSERT_TRUE(t.stepUntil([this] { return Sent(7, 10) == 1u; }, 200));
    EXPECT_EQ(Sent(7, 10), 1u);
    EXPECT_EQ(GStageMgr::mNowProcEvtIdx, 2);
    // A win goes past {4, 1} and {25, 2} (which sends the clear request) into the second story.
    GStageMgr::SetBattleWin(true);
    GStageMgr::DoProc();
    EXPECT_EQ(Sent(7, 9), 1u);
    EXPECT_EQ(Last(7, 9), (std::vector<std::uint8_t>{0x69, 0x87, 0x01, 0x00, 4, 3, 2, 1}));
    EXPECT_EQ(UI_AvgMode::mLastAvgID, 12);
    EXPECT_EQ(GStageMgr::mNowProcEvtIdx, 5);

    // Past the end of the list nothing runs; an unknown type only advances.
    GStageMgr::mProcEvtList = {TProcEvt{99, 0, 0, {}}, TProcEvt{3, 7, 0, {}}};
    GStageMgr::mNowProcEvtIdx = 0;
    GStageMgr::DoProcEvt();
    EXPECT_EQ(GStageMgr::mNowProcEvtIdx, 1);
    EXPECT_EQ(Sent(7, 10), 1u);
    GStageMgr::mNowProcEvtIdx = 2;
    GStageMgr::DoProcEvt();
    GStageMgr::mNowProcEvtIdx = -1;
    GStageMgr::DoProcEvt();
    EXPECT_EQ(Sent(7, 10), 1u);
    EXPECT_EQ(GStageMgr::mNowProcEvtIdx, -1);
}

TEST_F(StageFlowTest, ALostBattleEndsTheStepAtItsResultEventExceptInARound) {
    for (const bool round : {false, true}) {
        SCOPED_TRACE(round);
        Reset();
        AddStage(kFreeStage, Step(0, 9, 0, 0));
        Enter(kFreeStage);
        GStageRound::mMainPhase = round ? ERoundMainPhase::BATTLE : ERoundMainPhase::NONE;
        GStageMgr::SetBattleWin(false);
        GStageMgr::DoProc();
        t.step(3);
        EXPECT_EQ(GStageMgr::mNowProcEvtIdx, 2) << "the later events do not run";
        EXPECT_EQ(Sent(7, 9), 0u);
        EXPECT_EQ(GStageMgr::StageID, round ? kFreeStage : 0) << "the way back cleared the stage";
    }
}

TEST_F(StageFlowTest, AnUnansweredBattleStartCountsAsALoss) {
    AddStage(kFreeStage, Step(0, 9, 0, 0));
    Enter(kFreeStage);
    ASSERT_EQ(socket->WaitMainKind(), 7);
    ASSERT_EQ(socket->ReSendMsgData()->Size(), 9);
    socket->LeaveWait({});
    t.step(3);
    EXPECT_FALSE(UI_Battle::IsExist());
    EXPECT_EQ(GStageMgr::StageID, 0) << "the stage ended as after a lost battle";
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(Sent(7, 9), 0u);
}

TEST_F(StageFlowTest, TheStageResultRecordsProgressByStageKind) {
    GData::mNowStoryStageID = kStoryStage;
    GData::mNowStoryStageStat = 1;
    TMapData map;
    map.NowPointId = 31;
    GData::mMapDic[3] = map;
    struct Case {
        const char* name;
        std::int32_t stage;
        std::uint8_t stored;  // the free stage's stored state
        std::uint8_t result;
        bool allClear;
        std::int32_t storyId;
        std::uint8_t storyStat;
    };
    for (const Case& c : {Case{"story, no all-clear bit", kStoryStage, 0, 2, false, kStoryStage, 2},
                          Case{"story, first all-clear", kStoryStage, 0, 0x82, true, kStoryStage + 1, 0},
                          Case{"road, always", kRoadStage, 0, 1, true, kStoryStage, 1},
                          Case{"free, first all-clear", kFreeStage, 1, 0x81, true, kStoryStage, 1},
                          Case{"free, cleared before", kFreeStage, 0x81, 0x81, false, kStoryStage, 1}}) {
        SCOPED_TRACE(c.name);
        Reset();
        GData::mNowStoryStageID = kStoryStage;
        GData::mNowStoryStageStat = 1;
        GData::mMapPointState.clear();
        GData::mStageStatDic[kFreeStage] = c.stored;
        GStageMgr::StageID = c.stage;
        Send(7, 9, wire::Writer().u8(c.result).u16(0));
        EXPECT_TRUE(GStageMgr::mIsStageOver);
        EXPECT_EQ(GStageMgr::IsGetAllClearReward(), c.allClear);
        EXPECT_EQ(GData::mNowStoryStageID, c.storyId);
        EXPECT_EQ(GData::mNowStoryStageStat, c.storyStat);
        if (c.stage == kFreeStage) {
            EXPECT_EQ(GData::mStageStatDic[kFreeStage], c.result);
        }
        EXPECT_EQ(GData::mMapPointState.count(31), c.stage == kRoadStage ? 1u : 0u);
        EXPECT_FALSE(GData::mPlayerCrusadeData.mIsBossAppear);
    }
    // Cut short, nothing changes, the unfinished stage's key included: the stage can still be resumed.
    Reset();
    GStageMgr::StageID = kFreeStage;
    GData::mStageStatDic[kFreeStage] = 0;
    GPlayerPrefs::UnFinishStageID(kFreeStage);
    Send(7, 9, wire::Writer().u8(0x81));
    EXPECT_FALSE(GStageMgr::mIsStageOver);
    EXPECT_EQ(GData::mStageStatDic[kFreeStage], 0);
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), kFreeStage);
    Send(7, 9, wire::Writer().u8(0x81).u16(0));
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0) << "a whole result ends the stage";
    Reset();
    // Once over, the stage sends no second clear request.
    GStageMgr::mIsStageOver = true;
    GStageMgr::SendStageClear();
    EXPECT_EQ(Sent(7, 9), 0u);
}

TEST_F(StageFlowTest, TheAllClearRewardGoesToTheSkillOrTheExplorationWindowOnce) {
    for (const std::uint8_t kind : {10, 6}) {
        SCOPED_TRACE(int(kind));
        Reset();
        GStageMgr::mStageData.clearReward.itemKind = kind;
        EXPECT_FALSE(GStageMgr::OpenAllClearUI());
        GStageMgr::mIsGetAllClearReward = true;
        EXPECT_TRUE(GStageMgr::OpenAllClearUI());
        EXPECT_FALSE(GStageMgr::IsGetAllClearReward());
        EXPECT_EQ(UI_SkillGet::mOpenCount, kind == 10 ? 1 : 0);
        EXPECT_EQ(UI_ExploreFinish::mOpenCount, kind == 10 ? 0 : 1);
    }
}

TEST_F(StageFlowTest, TheWayBackWaitsForPointsAndFriendAndOpensItsPage) {
    struct Case {
        const char* name;
        std::int32_t stage;
        bool isOpen;
        std::int32_t winLose;
        bool pagesOpen;
        int pointResults;
        std::uint32_t friendOffer;
        EPage page;
    };
    const std::int32_t frontier = 101001;
    // The case without pages comes first, while the page stack is still empty.
    const std::vector<Case> cases = {
        {"no page open", kFreeStage, true, 1, false, 0, 77, EPage::HOME},
        // With pages open the stage's area map takes the page: the frontier map for a frontier stage.
        {"frontier win", frontier, true, 1, true, 1, 77, EPage::FRONTIER_MAP},
        {"lost battle", frontier, true, 2, true, 0, 0, EPage::FRONTIER_MAP},
        {"without offers", kFreeStage, false, 0, true, 0, 0, EPage::LOCAL},
        {"activity not cleared", kActivityStage, true, 1, true, 0, 77, EPage::EVENT_SQUARE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        UI_MsgBox::Inst()->Close();
        UI_MainBottom::CloseAndDestroy();
        t.step(1);
        if (c.pagesOpen) UI_MainBottom::Inst()->openLvAPage(EPage::QUEST, {}, {}, u"quest", false, 1, true, true);
        t.step(2);
        ASSERT_EQ(UI_MainBottom::nowLvAPageCount() != 0, c.pagesOpen);
        GStageMgr::StageID = c.stage;
        GStageMgr::mBattleWinLose = c.winLose;
        GStageMgr::mNeedShowBagFullMsg = true;
        GData::mSaveFrontierPoint = 12;
        UI_ExploreSetting::mChooseFriendId = 77;
        TFriendData helper;
        helper.friendId = 77;
        helper.friendName = u"Helper";
        helper.friendType = 0;
        GData::mParnterDataList = {helper};
        GPlayerPrefs::UnFinishStageID(c.stage);
        GPlayerPrefs::UnFinishStageSN(kSerial);
        FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(c.isOpen));
        t.step(8);
        EXPECT_EQ(UI_PointFinish::mOpenCount, c.pointResults);
        if (c.pointResults != 0) {
            // The way back waits for the points window until its OK, shown once the count is done, closes it.
            ASSERT_TRUE(
                t.stepUntil([] { return UI_PointFinish::IsExist() && UI_PointFinish::Inst()->IsLoaded(); }, 300));
            t.step(60);
            EXPECT_FALSE(UI_PointFinish::mStepIsFinish);
            EXPECT_FALSE(UI_Friend::IsExist()) << "the helper's offer waits for the points window";
            UI_PointFinish::Inst()->B_PointFinish();
            ASSERT_TRUE(t.stepUntil([] { return UI_PointFinish::mStepIsFinish; }, 60));
            t.step(8);
        }
        // The offer is the helper's card; the way back waits until the player closes it.
        const std::uint32_t offered = UI_Friend::IsExist() ? UI_Friend::Inst()->mFriendID : 0u;
        EXPECT_EQ(offered, c.friendOffer);
        if (offered != 0) {
            ASSERT_TRUE(t.stepUntil([] { return UI_Friend::Inst()->IsLoaded(); }, 60));
            EXPECT_EQ(UI_Friend::Inst()->mFriendData.friendId, 77u) << "the helper's card, from the helper list";
            UI_Friend::Inst()->B_FriendInfoL(nullptr);
            ASSERT_TRUE(t.stepUntil([] { return !UI_Friend::IsExist(); }, 60));
            t.step(8);
        }
        EXPECT_EQ(GData::mSaveFrontierPoint, c.stage == frontier ? 0 : 12);
        EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, c.page);
        EXPECT_FALSE(GData::mIsNowStage);
        // The stage is cleared: keys, field file, the bag-full text once.
        EXPECT_EQ(GStageMgr::StageID, 0);
        EXPECT_EQ(GStageMgr::mBattleWinLose, 0);
        EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0);
        EXPECT_EQ(GPlayerPrefs::UnFinishStageSN(), 0u);
        EXPECT_EQ(BattleMemory::mDeleteFieldCount, 1);
        EXPECT_EQ(BoxShown(), 15055);
        EXPECT_FALSE(GStageMgr::mNeedShowBagFullMsg);
    }
}

TEST_F(StageFlowTest, BackToTheStageListEndsTheBattleAndStopsARound) {
    for (const bool round : {false, true}) {
        SCOPED_TRACE(round);
        Reset();
        GStageRound::mMainPhase = round ? ERoundMainPhase::BATTLE : ERoundMainPhase::NONE;
        GStageMgr::StageID = kFreeStage;
        GPlayerPrefs::UnFinishStageID(kFreeStage);
        UI_Battle::Inst();
        GStageMgr::BackToStageList();
        t.step(3);
        EXPECT_FALSE(UI_Battle::IsExist());
        EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0);
        EXPECT_EQ(GStageMgr::StageID, round ? kFreeStage : 0);
        EXPECT_EQ(GStageRound::mStopCount, round ? 1 : 0);
        if (round) {
            EXPECT_TRUE(GStageRound::mLastStop.isStageEnd);
            EXPECT_TRUE(GStageRound::mLastStop.isShowMsgBox);
            EXPECT_EQ(GStageRound::mLastStop.boxDepth, 495);
        }
    }
}

TEST_F(StageFlowTest, ResourceMaximaRiseByThePlayerLevelBonusInSinglePrecision) {
    TPlayerLvData lv;
    lv.lv = 1;
    lv.resourceUp = 15;
    GData::mPlayerLvDic[1] = lv;
    GData::mRoleData.roleLV = 1;
    GStageMgr::mStageStepData.mapMoveQuotaAy = {7, 20};
    EXPECT_EQ(GStageMgr::GetResMaxBonus(0), 8);
    EXPECT_EQ(GStageMgr::GetResMaxBonus(1), 23);
    EXPECT_EQ(GStageMgr::GetResMaxBonus(2), 0);
    EXPECT_EQ(GStageMgr::GetResMaxBonus(-1), 0);
}

TEST_F(StageFlowTest, AStoryAndBattleStepRunsFromTheEntryToTheHomePage) {
    TStageStepData step = Step(11, 9, 0, 0);
    TCommItemData stepReward;
    stepReward.itemKind = 6;
    stepReward.itemRarity = 2;
    stepReward.itemPraAy = {21, 1};
    step.stepRewardAy.push_back(stepReward);
    AddStage(kFreeStage, step);
    GData::mRoleData.BattleTeamUse = 0;
    const auto tap = [&] {
        ASSERT_TRUE(UI_BattleFinish::IsExist());
        ASSERT_TRUE(engine::testkit::UiDriver(t, &UI_BattleFinish::Inst()->object())
                        .tap("UI_BattleFinish/Content/TouchArea/TouchObject"));
        t.step();
    };

    // The server's yes: the story plays, then the battle is asked for.
    Send(7, 6, wire::Writer().u8(0).i32(kFreeStage).u32(kSerial).u8(0));
    ASSERT_TRUE(t.stepUntil([this] { return Sent(7, 10) >= 1u; }, 200));
    EXPECT_EQ(UI_AvgMode::mLastAvgID, 11);
    EXPECT_EQ(Last(7, 10), (std::vector<std::uint8_t>{9, 0, 2, 0x69, 0x87, 0x01, 0x00, 0, 0}));
    // The battle's start is answered (its set-up cut short here, so no battle loads), then its end: a win with one
    // item. The finish screen shows the win and so sends the clear request.
    Send(7, 10, wire::Writer().u8(1).u16(9).u32(77).u8(1).u16(0).u16(0).u8(0));
    net_test::EndReportSent(EBattle::Normal, 7, 11);
    Send(7, 11, wire::Writer().u8(0).u8(1).u16(0).i32(0).i32(0).u8(0).u8(1).u8(6).u8(3).i32(11).i32(1));
    EXPECT_EQ(BoxShown(), 0);
    EXPECT_TRUE(UI_BattleFinish::IsExist());
    ASSERT_TRUE(t.stepUntil([] { return UI_BattleFinish::IsExist() && UI_BattleFinish::Inst()->IsLoaded(); }, 200));
    t.step(3);
    EXPECT_EQ(Last(7, 9), (std::vector<std::uint8_t>{0x69, 0x87, 0x01, 0x00, 4, 3, 2, 1}));
    // The result comes while the pages run: the first all-clear of the stage.
    Send(7, 9, wire::Writer().u8(0x81).u16(0));
    EXPECT_TRUE(GStageMgr::IsGetAllClearReward());
    tap();  // the bars have nothing to run: the get-item page
    t.stepFor(1.6f);
    tap();  // the chest still closed opens; the tap area is back half a second later
    t.stepFor(0.6f);
    tap();  // the list is presented and the screen closes into the stage
    t.step(3);
    EXPECT_EQ(GStageMgr::mBattleWinLose, 1);
    // The stage result: a fresh screen with the stage-clear page.
    ASSERT_TRUE(t.stepUntil(
        [] {
            return UI_BattleFinish::IsExist() && UI_BattleFinish::Inst()->IsLoaded() &&
                   UI_BattleFinish::Inst()->mFinishPageKind == 1;
        },
        200));
    t.stepFor(1.1f);
    EXPECT_TRUE(engine::testkit::UiDriver(t, &UI_BattleFinish::Inst()->object())
                    .active("UI_BattleFinish/Content/PageS/StageClearPage"));
    tap();
    t.step(8);
    EXPECT_EQ(UI_Meet::mMeetCount, 2);
    EXPECT_EQ(UI_ExploreFinish::mOpenCount, 1) << "the all-clear reward";
    CloseTheClearWindow();
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(GStageMgr::StageID, 0);
    EXPECT_EQ(Sent(7, 9), 1u);
}

TEST_F(StageFlowTest, AClearResultThatComesLateIsWaitedForBeforeTheWayBack) {
    GData::mNowStoryStageID = kStoryStage;
    GData::mNowStoryStageStat = 0;
    AddStage(kStoryStage, Step(11, 0, 0, 0));
    Enter(kStoryStage);
    EXPECT_EQ(Sent(7, 9), 1u) << "sent before the story";
    // The story waits at most 100 frames for the pending reply before it starts (and ends).
    t.step(130);
    EXPECT_EQ(GStageMgr::StageID, kStoryStage) << "the stage result waits for the clear result";
    EXPECT_FALSE(AtHome());
    Send(7, 9, wire::Writer().u8(0x81).u16(0));
    // The story opens with its chapter card, which stays up about three and a half seconds.
    ASSERT_TRUE(t.stepUntil([] { return UI_ExploreFinish::mOpenCount == 1; }, 600));
    t.step(8);
    EXPECT_EQ(GData::mNowStoryStageID, kStoryStage + 1) << "the progress of the late result is kept";
    EXPECT_EQ(UI_ExploreFinish::mOpenCount, 1);
    CloseTheClearWindow();
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(GStageMgr::StageID, 0);
}

}  // namespace StageFlowTest_cpp
