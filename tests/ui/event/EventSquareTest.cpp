// The event square on its layout: the time windows of the groups (strict, weekly ones mapped to this week, across
// a month end), which groups are listed and how the saved stage-list states follow them, the key cases of a
// banner with the bytes of a key use, the stage rows' pips, the pooled list's recycling (a jump equals as many
// single steps) and the drop grid.

#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "support/net/WireCodec.h"
#include "ui/event/UI_EventSquare.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"
#include "ui/system/UI_Connect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace EventSquareTest_cpp {

using Square = UI_EventSquare;
// Event stage ids lie above 1000000 (the free stages take 100000 to 999999).
constexpr std::int32_t kStageBase = 1000100;
// Prefix for the object paths; the screen's name stands twice, for the screen and for the layout
// below it.
const std::string kRoot = "UI Root (2D)/Camera/UI_EventSquare/UI_EventSquare/";

// Builds a date by stepping from 1 January 1970. Years and months are added while the date is
// still on the 1st, so no month is too short for it; the day comes last, in seconds. At(2026, 12,
// 31, 12) adds 56 years, 11 months and 30.5 days. Year 1 works too, by adding -1969 years.
engine::DateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
    return engine::DateTime::fromUnixSeconds(0)
        .addYears(year - 1970)
        .addMonths(month - 1)
        .addSeconds(((day - 1) * 24.0 + hour) * 3600.0 + minute * 60.0);
}

// A group with no time limit and no key, so it counts as open until a test changes it.
TActStageGroupData Group(std::uint8_t id, std::uint8_t sortIdx, std::vector<std::int32_t> stages) {
    TActStageGroupData g;
    g.groupId = id;
    g.sortIdx = sortIdx;
    g.stageList = std::move(stages);
    return g;
}

// Has one stage and both limits on, which leaves the two dates to decide. It always carries group
// id 1; a test that needs another id must set it afterwards.
TActStageGroupData Window(engine::DateTime open, engine::DateTime close) {
    TActStageGroupData g = Group(1, 1, {1});
    g.openTimeLimit = g.closeTimeLimit = true;
    g.actOpenTime = open;
    g.actCloseTime = close;
    return g;
}

TEST(EventSquareRules, TimeWindowsAreStrictAndWeeklyOnesFollowThisWeek) {
    // The weekly form: year 1, month 1, the day a weekday number (1 Monday .. 7 Sunday).
    const auto weekly = [](int day, int hour, int minute) { return At(1, 1, day, hour, minute); };
    struct Case {
        const char* what;
        TActStageGroupData group;
        engine::DateTime now;
        bool open;
    };
    // The close date is long past but closeTimeLimit stays off, so the group must count as open.
    TActStageGroupData always = Group(1, 1, {1});
    always.actCloseTime = At(2000, 1, 1);  // no close limit: the dates play no part
    // In the weekly cases a window from Friday 00:00 maps to 1 January 2027: Thursday noon lies
    // before it, Saturday 10:00 inside. Thursday 06:00 to 12:00 maps to 31 December, and 18:00
    // that day is past it, so it must not roll on to the next week.
    const Case cases[] = {
        {"no close limit", always, At(2026, 12, 31, 12), true},
        {"inside", Window(At(2026, 12, 1), At(2027, 1, 1)), At(2026, 12, 31, 12), true},
        {"at the open instant", Window(At(2026, 12, 31, 12), At(2027, 1, 1)), At(2026, 12, 31, 12), false},
        {"at the close instant", Window(At(2026, 12, 1), At(2026, 12, 31, 12)), At(2026, 12, 31, 12), false},
        {"closed", Window(At(2020, 1, 1), At(2020, 2, 1)), At(2026, 12, 31, 12), false},
        // Thursday 31 December 2026: the week runs from Monday 28 December to Sunday 3 January.
        {"weekly Monday to Sunday", Window(weekly(1, 0, 0), weekly(7, 23, 59)), At(2026, 12, 31, 12), true},
        {"weekly Friday to Sunday, on Thursday", Window(weekly(5, 0, 0), weekly(7, 23, 59)), At(2026, 12, 31, 12),
         false},
        {"weekly Friday to Sunday, on Saturday", Window(weekly(5, 0, 0), weekly(7, 23, 59)), At(2027, 1, 2, 10), true},
        {"weekly Thursday morning, that Thursday evening", Window(weekly(4, 6, 0), weekly(4, 12, 0)),
         At(2026, 12, 31, 18), false},
    };
    // The time is passed in, so the outcome doesn't depend on the clock, and no engine or screen
    // is needed.
    for (const Case& c : cases) EXPECT_EQ(Square::CheckGroupTime(c.group, c.now), c.open) << c.what;
}

class EventSquareTest : public login_test::LoginBench {
protected:
    // Leaves a test with an empty store, fresh statics and a connected game socket with its server
    // wait ended, so a request can be sent at once. The store is reset before the socket is put
    // into it.
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        Square::ResetStatics();
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    // The screens get two frames to go away while the store and the connection still exist. The
    // statics, which hold the stage rows and the chosen group, are cleared after that.
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        Square::CloseAndDestroy();
        t.step(2);
        Square::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // `groups` groups of one stage each (event stage ids count from 1000100 + group id), then `stages` more stages in
    // group 1.
    static void Groups(int groups, int stages = 0) {
        GData::mActBannerList.clear();
        for (int g = 1; g <= groups; ++g) {
            // Groups(1, 19) gives group 1 the stage 1000101 and then 1000601 to 1000619, 20 in
            // all. The offset of 500 keeps the added ids apart from the groups' own.
            const std::int32_t stage = kStageBase + g;
            GData::mActBannerList.push_back(Group(static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g), {stage}));
            AddStage(stage, static_cast<std::uint8_t>(g));
        }
        for (int s = 1; s <= stages; ++s) {
            const std::int32_t stage = kStageBase + 500 + s;
            GData::mActBannerList[0].stageList.push_back(stage);
            AddStage(stage, 1);
        }
    }
    // Enters the stage in both tables the square reads. A second call with the same id replaces
    // the first, which is how a test changes the clear count. id % 250 keeps the third value
    // within a byte: 1000619 gives 119.
    static void AddStage(std::int32_t id, std::uint8_t group, std::uint8_t clearTimes = 0) {
        TStageData data;
        data.stageID = id;
        data.stageLevel = 10;
        data.energyCost = 5;
        data.clearTimes = clearTimes;
        GData::mStageDic.insert_or_assign(id, data);
        GData::mActStageDic.insert_or_assign(id, TActStageData{id, group, static_cast<std::uint8_t>(id % 250), u"EVS"});
    }
    // Group 0 opens the banner page. For a stage page, mBannerIdxData.groupId has to be set to the
    // group before this call. Returns after loading and a further 60 frames, when rows and
    // positions are at rest.
    Square& Opened(std::uint8_t group = 0) {
        Square::Inst()->OpenEventSquare(group);
        EXPECT_TRUE(t.stepUntil([] { return Square::IsExist() && Square::Inst()->IsLoaded(); }, 300));
        SettleScreen();
        t.step(60);
        return *Square::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    // The rows' names (their entries) from the top of the list down.
    static std::vector<std::string> RowsTopDown(const Square& s) {
        // Rows are recycled, so their order in mBannerList says nothing about their place on
        // screen. Sorting by height and joining name and position gives a value that can be
        // compared whatever object stands where.
        std::vector<std::pair<float, std::string>> rows;
        for (const Square::TBanner& b : s.mBannerList)
            rows.emplace_back(b.bannerObj->transform().localPosition().y, b.bannerObj->name());
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.second + "@" + std::to_string(static_cast<int>(r.first)));
        return out;
    }
};

// The screen finds its parts by name, so a renamed or missing child would show up as a null
// member. The paths are checked one by one and the failing one is printed.
TEST_F(EventSquareTest, EveryNamedChildOfTheLayoutIsThere) {
    Groups(2);
    Opened();
    std::vector<std::string> paths = {"BannerList",          "StageList",   "BannerSample",
                                      "StageBoxSample",      "DropItemBox", "DropItemBox/ItemList/ItemSample",
                                      "DropItemBox/CloseBtn"};
    for (const char* p : {"Banner", "EventTime", "KeyTime", "Key", "New"})
        paths.push_back(std::string("BannerSample/") + p);
    for (const char* p : {"StageName",
                          "Timeleft",
                          "LevelText",
                          "TopTipSprite",
                          "DropItem",
                          "AP/NeedText1",
                          "S_Reward/Get",
                          "Reward_Skill",
                          "Reward_Crystal",
                          "NeedObject2/NeedSprite2",
                          "NeedObject2/NeedText2",
                          "DoubleSprite",
                          "RaritySprite",
                          "MainStory/MainText",
                          "MainTexture",
                          "L_Num",
                          "ProgressParent/ProgressType/RewardItem",
                          "ProgressParent/ProgressType/ProgressBox",
                          "ProgressParent/ProgressType/Infinity",
                          "ProgressParent/Progress",
                          "ProgressParent/Reward",
                          "Alpha",
                          "NoContinue",
                          "StageInfo"})
        paths.push_back(std::string("StageBoxSample/") + p);
    for (const char* p : {"G_Card/T_Card", "S_Rarity", "G_Reward/S_Reward"})
        paths.push_back(std::string("DropItemBox/ItemList/ItemSample/") + p);
    for (const std::string& p : paths) EXPECT_NE(Ui().find(kRoot + p), nullptr) << p;
    const Square& s = *Square::Inst();
    EXPECT_TRUE(s.mBannerPanel && s.mStagePanel && s.mBannerScrollView && s.mStageScrollView);
    ASSERT_EQ(s.mBannerList.size(), 2u);
    for (const Square::TBanner& b : s.mBannerList)
        EXPECT_TRUE(b.bannerImg && b.eventTime && b.unlockTime && b.keyLockSpr && b.isNewSpr);
}

TEST_F(EventSquareTest, OpenGroupsWithStagesAreListedInOrderAndSavedStatesFollowThemById) {
    Groups(4);
    // Group 1 goes to the end with sortIdx 9 and group 3 loses its stages, so 2, 4 and 1 remain,
    // in that order.
    GData::mActBannerList[0].sortIdx = 9;
    GData::mActBannerList[2].stageList.clear();
    Square& s = *Square::Inst();
    s.SetData();
    std::vector<int> listed;
    for (const TActStageGroupData& g : s.mBannerDataList) listed.push_back(g.groupId);
    EXPECT_EQ(listed, (std::vector<int>{2, 4, 1})) << "sorted by sortIdx, the group without stages out";
    // One saved state is kept for each listed group, in step with the list.
    ASSERT_EQ(Square::mNowStageIdxList.size(), 3u);
    // A scroll position kept for group 4; then group 2 closes between two visits.
    for (Square::TListIndexData& e : Square::mNowStageIdxList)
        if (e.groupId == 4) e.mNowIndex = 5;
    GData::mActBannerList[1] = Window(At(2020, 1, 1), At(2020, 2, 1));
    // Window() made this entry group 1, so the id is put back: it has to be group 2 that closes,
    // without a second group 1 in the list.
    GData::mActBannerList[1].groupId = 2;
    s.SetData();
    std::vector<int> held;
    for (const Square::TListIndexData& e : Square::mNowStageIdxList) held.push_back(e.groupId);
    EXPECT_EQ(held, (std::vector<int>{4, 1}));
    Square::mBannerIdxData.groupId = 4;
    ASSERT_NE(Square::ChosenStageState(), nullptr);
    // Group 4 moved from the second place to the first when group 2 left; a lookup by position
    // would now return group 1's state with index 0.
    EXPECT_EQ(Square::ChosenStageState()->mNowIndex, 5) << "found by its group, not by its old position";
    // A refused stage resets its group's entry wherever it stands, the first one included.
    Square::mBannerIdxData.groupId = 4;
    // Stage 1000104 was entered for group 4, so that group's index goes from 5 back to 0 and the
    // choice is cleared as well.
    Square::ResetListIndexState(kStageBase + 4);
    EXPECT_EQ(Square::mBannerIdxData.groupId, 0);
    for (const Square::TListIndexData& e : Square::mNowStageIdxList) EXPECT_EQ(e.mNowIndex, 0) << int(e.groupId);
    Square::ResetListIndexState(0);  // no event stage: only the chosen group is forgotten
    EXPECT_EQ(Square::mNowStageIdxList.size(), 2u);
}

TEST_F(EventSquareTest, AKeyedBannerAsksThenSendsTheKeyUse) {
    Groups(2);
    TActStageGroupData& keyed = GData::mActBannerList[1];
    // The last pair is the item's parameters: 1, then 2, the number of keys needed. The role holds
    // one to begin with, so the first attempt must fail.
    keyed.commItem = TCommItemData{32, 1, {1, 2}};
    keyed.keyOpenTime = 30;
    GData::mRoleData.stageKey1 = 1;
    // The text has six places, with {5} before {4}, so values put in by order of appearance
    // instead of by number would show. The price, the minutes and the keys held are checked below.
    GData::mCommonStrDic.insert_or_assign(
        50258,
        TTextData{50258, engine::text::PooledText(u"Use {0} {1} to open {2} for {3} minutes? You hold {5} {4}.")});
    Square& s = Opened();
    ASSERT_EQ(s.mBannerList.size(), 2u);
    engine::SceneObject* row = s.mBannerList[1].bannerObj.get();
    // A row is named after its entry in the banner data, counted from 0, so "1" stands for group
    // 2.
    ASSERT_EQ(row->name(), "1");
    EXPECT_TRUE(s.mBannerList[1].keyLockSpr->object().activeSelf()) << "the key shows while it is not used";
    UI_MsgBox& box = *UI_MsgBox::Inst();
    // Not used yet: the prompt with its six values; Yes with one key of the two needed.
    s.B_ClickBanner(row);
    t.step(2);
    EXPECT_EQ(box.Shown().buttonCount, 2);
    EXPECT_NE(box.Shown().msgStr.find(u"Use 2 "), std::u16string::npos);
    EXPECT_NE(box.Shown().msgStr.find(u"for 30 minutes? You hold 1 "), std::u16string::npos);
    ASSERT_TRUE(box.PressButton(UI_MsgBox::EButton::Right));
    t.step(2);
    // One key against two needed: Yes leads to message 50254, and no key use goes out.
    EXPECT_EQ(box.Shown().strID, 50254);
    EXPECT_TRUE(SentAs(16, 2).empty());
    box.Close();
    // Enough keys: the key use as group, kind, rarity, then each parameter as an int.
    GData::mRoleData.stageKey1 = 2;
    s.B_ClickBanner(row);
    t.step(2);
    ASSERT_TRUE(box.PressButton(UI_MsgBox::EButton::Right));
    t.step(2);
    ASSERT_EQ(SentAs(16, 2).size(), 1u);
    // Group 2, kind 32, rarity 1, then the parameters 1 and 2 as four bytes each, lowest byte
    // first: eleven bytes in all.
    EXPECT_EQ(SentAs(16, 2)[0].payload, (std::vector<std::uint8_t>{2, 32, 1, 1, 0, 0, 0, 2, 0, 0, 0}));
    // The last key use is remembered on the client, so that an answer can be matched to its group.
    EXPECT_EQ(GEventKeyUse::LastUseKeyData().groupId, 2);
    game->ForceStopWaitServer();
    // Used long ago: the time is over, and OK forgets it.
    GData::mActGroupKeyTime[2] = GFunction::GetFixedServerLocalTime().addMinutes(-31);
    s.B_ClickBanner(row);
    t.step(2);
    EXPECT_EQ(box.Shown().strID, 50257);
    ASSERT_TRUE(box.PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(GData::mActGroupKeyTime.count(2), 0u);
    // A keyed group out of its window: 50259, and nothing is sent.
    TActStageGroupData closed = s.mBannerDataList[1];
    // The change goes into the screen's own list, which is what a click reads, and not into the
    // store. Only the close limit is on, and its date is past.
    closed.closeTimeLimit = true;
    closed.actCloseTime = At(2020, 1, 1);
    s.mBannerDataList[1] = closed;
    s.B_ClickBanner(row);
    t.step(2);
    EXPECT_EQ(box.Shown().strID, 50259);
    // Still the one message from before: the closed group neither asks for the key nor sends it.
    EXPECT_EQ(SentAs(16, 2).size(), 1u);
}

TEST_F(EventSquareTest, AStageRowShowsItsClearCountAsPips) {
    Groups(1);
    // Replaces the stage made by Groups(1), now with three pips; the state of 1 then fills the
    // first of them.
    AddStage(kStageBase + 1, 1, 3);
    GData::ReNewStageStat(kStageBase + 1, 1);
    Square::mBannerIdxData.groupId = 1;
    Square& s = Opened(1);
    ASSERT_EQ(s.mNowPage, Square::EShowPage::STAGE_LIST);
    ASSERT_EQ(Square::mStageBoxList.size(), 1u);
    const Square::TStageBox& row = Square::mStageBoxList[0];
    EXPECT_EQ(row.stageBox->name(), std::to_string(kStageBase + 1));
    ASSERT_EQ(row.stageProgress.size(), 3u);
    std::vector<std::string> pips;
    for (const Square::TProgress& p : row.stageProgress) pips.push_back(p.ProgressBox->spriteName());
    EXPECT_EQ(pips, (std::vector<std::string>{"UIp_030b", "UIp_030a", "UIp_030a"}));
    EXPECT_EQ(row.stageAPCost->text(), u"5");
    EXPECT_EQ(row.stageName->text(), u"Stage-" + engine::text::toString(kStageBase + 1)) << "no name: the stand-in";

    // Refilled with a stage of two pips and back, the row shows the pips it already made: the third waits hidden.
    const auto madeOf = [](const Square::TStageBox& b) {
        std::vector<const engine::SceneObject*> out;
        for (const Square::TProgress& p : b.stageProgress) out.push_back(p.mObj.get());
        // Pips may come back from the spare list in another order, so the addresses are sorted and
        // compared as a set.
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<const engine::SceneObject*> made = madeOf(row);
    Square::TStageBox& box = Square::mStageBoxList[0];
    // A copy, so the stage in the store keeps its three pips for the refill at the end.
    TStageData two = GData::mStageDic[kStageBase + 1];
    two.clearTimes = 2;
    box.SetStageData(two, false);
    // The pip no longer needed moves to the spare list and is switched off, not destroyed.
    ASSERT_EQ(box.stageProgress.size(), 2u);
    ASSERT_EQ(box.spareProgress.size(), 1u);
    EXPECT_FALSE(box.spareProgress[0].mObj->activeSelf());
    // Texts written over the labels' storage: the name before its '@', the amount grouped.
    GData::mStageNameDic.insert_or_assign(kStageBase + 1, TTextData{kStageBase + 1, u"Old Mill@note"});
    two.clearReward.itemKind = 1;
    // The second parameter is the amount; a long number shows both the grouping and that the label
    // takes a text longer than the one before.
    two.clearReward.itemPraAy[1] = 1234567;
    box.SetStageData(two, false);
    EXPECT_EQ(box.stageName->text(), u"Old Mill");
    EXPECT_EQ(box.lblNum->text(), u"X1,234,567");
    box.SetStageData(GData::mStageDic[kStageBase + 1], false);
    // Three pips again and the same three objects: the spare one was taken back and no new one was
    // made.
    EXPECT_EQ(madeOf(box), made);
    for (const Square::TProgress& p : box.stageProgress) EXPECT_TRUE(p.mObj->activeSelf());
}

// Inst() makes a square when there is none. Rows that reach for it while the square is being
// destroyed would bring up a new one, so after closing, the scene must hold no object of this
// type.
TEST_F(EventSquareTest, AClosedSquareLeavesNoSquareBehind) {
    Groups(1, 2);
    Square::mBannerIdxData.groupId = 1;
    Square& s = Opened(1);
    ASSERT_EQ(s.mNowPage, Square::EShowPage::STAGE_LIST);
    Square::CloseAndDestroy();
    t.step(3);
    EXPECT_TRUE(engine::scene::findObjectsOfType<Square>().empty()) << "the dying square's stage rows made a new one";
}

TEST_F(EventSquareTest, EachStageRowRunsOneBonusCycleHoweverFarItScrolls) {
    Groups(1, 19);
    // 100 is the neutral value. Experience at 150 and money at 200 stand out, and with two flags
    // to show, each row's icon alternates between them in a frame task.
    TStageBouns bonus{.bounsId = 3,
                      .apBouns = 100,
                      .expBouns = 150,
                      .rankExpBouns = 100,
                      .battleDropBouns = 100,
                      .moneyBouns = 200,
                      .exploreBouns = 100};
    GData::mStageBounsDic.insert_or_assign(std::uint16_t{3}, bonus);
    GData::mNowStageBounsId = 3;
    Square::mBannerIdxData.groupId = 1;
    Square& s = Opened(1);
    // Seven row objects serve all 20 stages, so scrolling refills rows that already have a running
    // cycle.
    ASSERT_EQ(Square::mStageBoxList.size(), 7u);
    ASSERT_EQ(s.mNowUpdateListCount, 20);
    for (const Square::TStageBox& row : Square::mStageBoxList) EXPECT_TRUE(row.mDoubleEffTask) << "two flags cycle";
    // Taken with seven cycles running. The count must be the same after scrolling; a refill that
    // started a cycle without ending the old one would raise it.
    const int tasks = FrameTaskManager::FrameTaskCount();
    engine::Panel& panel = *s.mStagePanel;
    for (int step = 1; step <= 13; ++step) {
        // The extra unit takes the panel just past the edge of the row, so the step is counted and
        // doesn't hang on float rounding.
        panel.setClipOffset({0.0f, -Square::STAGE_SPACING * static_cast<float>(step) - 1.0f});
        t.step(1);
    }
    // 13 is the last step there is: 20 stages less the seven rows.
    EXPECT_EQ(s.mListIdx, 13);
    t.step(2);
    EXPECT_EQ(FrameTaskManager::FrameTaskCount(), tasks) << "a refilled row's old cycle ends";
    // One flag: the icon shows it without a cycle.
    GData::mStageBounsDic[3].moneyBouns = 100;
    // The data is read again before the row is filled, so that the changed bonus reaches it. Only
    // the experience flag is left now.
    s.SetData();
    s.SetStageListData(Square::mStageBoxList[0], 0, 0);
    EXPECT_FALSE(Square::mStageBoxList[0].mDoubleEffTask);
    EXPECT_EQ(Square::mStageBoxList[0].doubleEff->spriteName(), "UIw_36a");
    EXPECT_TRUE(Square::mStageBoxList[0].doubleEff->object().activeSelf());
}

TEST_F(EventSquareTest, AJumpOfTwentyStepsEndsAsTwentySingleSteps) {
    Groups(30);
    Square& s = Opened();
    ASSERT_EQ(s.mBannerList.size(), 7u);
    engine::Panel& panel = *s.mBannerPanel;
    // Moves straight to a step, counted in rows from the top, and gives the list one frame to
    // follow, so a large number is a jump and not a scroll.
    const auto scrollTo = [&](int step) {
        panel.setClipOffset({0.0f, -Square::BANNER_SPACING * static_cast<float>(step) - 1.0f});
        t.step(1);
    };
    for (int step = 1; step <= 20; ++step) scrollTo(step);
    // Names and positions after 20 single steps are the reference for the jump.
    const std::vector<std::string> single = RowsTopDown(s);
    const int singleRefills = s.mRefillCount;
    // Back to the top, so the jump covers the same 20 steps from the same start.
    scrollTo(0);
    EXPECT_EQ(s.mListIdx, 0);
    const int before = s.mRefillCount;
    scrollTo(20);
    EXPECT_EQ(RowsTopDown(s), single);
    // With seven rows, the first 13 of the 20 moves would fill rows that later moves fill again,
    // so those only shift positions.
    EXPECT_EQ(s.mRefillCount - before, 7) << "only the last seven moves of a jump refill";
    EXPECT_GT(singleRefills, 7);
    // The last step is the count less seven; a fling past it stops there.
    scrollTo(40);
    // 30 groups less seven rows gives 23.
    EXPECT_EQ(s.mListIdx, 23);
}

TEST_F(EventSquareTest, DropItemsLieFourToARowAndCellsAreReused) {
    Groups(1);
    Square& s = Opened();
    // Nine items make two full lines and one item on a third, so a wrong line break shows in the
    // counts.
    std::vector<TCommItemData> items(9, TCommItemData{1, 1, {0, 100}});
    s.ShowDropItem(items);
    ASSERT_EQ(s.mDropItemList.size(), 9u);
    const engine::Vec3 base = s.mDropItemSample->transform().localPosition();
    std::vector<int> perRow(3, 0);
    for (std::size_t i = 0; i < 9; ++i) {
        const engine::Vec3 p = s.mDropItemList[i].mObj->transform().localPosition();
        const int line = static_cast<int>(std::lround((base.y - p.y) / 185.0f));
        // ASSERT, because the line is used as an index into perRow right after.
        ASSERT_GE(line, 0);
        ASSERT_LT(line, 3);
        ++perRow[static_cast<std::size_t>(line)];
        EXPECT_FLOAT_EQ(p.x, base.x + 140.0f * static_cast<float>(i % 4));
    }
    EXPECT_EQ(perRow, (std::vector<int>{4, 4, 1}));
    // Closed between the two lists, as in use; the cells have to survive this to be reused.
    s.B_CloseDropItem();
    items.assign(3, TCommItemData{2, 1, {0, 7}});
    s.ShowDropItem(items);
    ASSERT_EQ(s.mDropItemList.size(), 9u) << "cells are reused";
    // Cells 3 to 8 still exist from the longer list and must be switched off, or old items would
    // show behind the three new ones.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(s.mDropItemList[i].mObj->activeSelf(), i < 3) << i;
    EXPECT_EQ(s.mDropItemList[2].commItemData.itemKind, 2) << "a cell holds the item of the list shown now";
}

}  // namespace EventSquareTest_cpp
