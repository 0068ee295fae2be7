// The battle finish screen on its content layout: the bars and their frame times, the pages in order with taps
// through the input system, the chests of the get-item page, the stage-clear page and the hand-over by finish kind.

#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/TextureWidget.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/Com_BattleFinish_ExpBox.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/character/UI_LoveValUp.h"
#include "ui/character/UI_Meet.h"
#include "ui/explore/UI_ExploreFinish.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_BattleFinishTest_cpp {

// Ends in a slash because Active() puts a path below the screen's root straight after it; kTouch
// is already a whole path and goes to the driver as it stands.
constexpr const char* kRoot = "UI_BattleFinish/";
constexpr const char* kTouch = "UI_BattleFinish/Content/TouchArea/TouchObject";
constexpr std::uint16_t kCard = 11;
constexpr std::uint16_t kNpc = 501;

// The id goes first in itemPraAy and the count second, so Item(6, 7, 2, 3) is two of item 7 of
// kind 6 with rarity 3.
TCommItemData Item(std::uint8_t kind, std::int32_t id, std::int32_t count, std::uint8_t rarity = 1) {
    TCommItemData item;
    item.itemKind = kind;
    item.itemRarity = rarity;
    item.itemPraAy = {id, count};
    return item;
}

// The finish screen and the managers around it keep their state in statics, so the fixture clears
// it both before and after each test. The tests feed that state first, then open the screen with
// Open() and drive it with Tap() and engine time.
class UI_BattleFinishTest : public ui_test::ScreenCaptureTest {
protected:
    UI_BattleFinishTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        ui_test::InstallLayouts(t);
        GData::ResetStore();
        Reset();
        // A level costs 100 experience for the player and for cards alike, which keeps the sums in
        // the tests short. The apMax of level 3 is 10 + 3 = 13, the value the level-up page is
        // checked for.
        for (std::uint16_t lv = 1; lv <= 20; ++lv) {
            TPlayerLvData p;
            p.lv = lv;
            p.exp = 100;
            p.apMax = static_cast<std::uint16_t>(10 + lv);
            p.bp = static_cast<std::uint16_t>(20 + lv);
            GData::mPlayerLvDic[lv] = p;
            TCharLvData c;
            c.lv = lv;
            c.exp = 100;
            GData::mCharLvDic[lv] = c;
        }
        // This is the player's state after the battle, from which the screen winds the gain back:
        // 40 - 80 is 40 short of level 3, so the bar starts in level 2 at 60.
        GData::mRoleData.roleLV = 3;
        GData::mRoleData.roleExp = 40;
        GData::mRoleData.roleName = u"Tester";
        // Cards kCard + i of characters kNpc + i; only the first character has an affection group.
        for (std::uint16_t i = 0; i < 3; ++i) {
            TBattleCharData row;
            row.charID = static_cast<std::uint16_t>(kCard + i);
            row.npcID = static_cast<std::uint16_t>(kNpc + i);
            row.rareVal = 3;
            GData::mBattleCharDic[row.charID] = row;
        }
        TCardCollectInfo info;
        info.npcId = kNpc;
        info.kizunaGrp = 1;
        GData::mCardCollectInfoDic[kNpc] = info;
        // Affection thresholds 0, 100, 200 and 300 stand for levels 1 to 4, so a card going from
        // 50 to 220 passes 100 and 200 and stops inside level 3.
        GData::mKizunaDataDic[1] = {TKizunaData{0, 1, {}}, TKizunaData{100, 2, {}}, TKizunaData{200, 3, {}},
                                    TKizunaData{300, 4, {}}};
        // Three cards in slots 0 to 2; the friend slot is the last.
        GData::BattleTeam[0].charIdx.fill(-1);
        GData::BattleTeam[0].friendIdx = 9;
        for (std::uint8_t i = 0; i < 3; ++i) {
            TCharacterData card;
            card.CardID = static_cast<std::uint16_t>(kCard + i);
            card.Level = 5;
            card.Exp = 10;
            card.BagOrder = 1;
            card.BagIndex = static_cast<std::uint8_t>(i + 1);
            card.Index = 1001 + i;
            GData::PlayerCharacterBag.push_back(card);
            // A team slot holds the card's Index (1001 and up), not its CardID or its place in the
            // bag; -1 marks an empty slot.
            GData::BattleTeam[0].charIdx[i] = card.Index;
        }
    }
    void TearDown() override {
        // The screen is closed first and given two frames to go, so that the statics and tables
        // are cleared only after it.
        UI_BattleFinish::CloseAndDestroy();
        t.step(2);
        Reset();
        GData::ResetStore();
    }
    // Clears the statics that the tests read back, but not the tables, the bag or the team. That
    // is why the tests that loop over cases can call it before each case and keep the data from
    // SetUp.
    static void Reset() {
        GStageMgr::ClearProcEvtList();
        GStageMgr::StageID = 0;
        GStageMgr::mBattleWinLose = 0;
        GStageMgr::mStageStepData = {};
        GStageRound::mMainPhase = ERoundMainPhase::NONE;
        UI_BattleFinish::mGetItemS.clear();
        UI_BattleFinish::mDic_BattleTeamMemberData.clear();
        UI_BattleFinish::mTeamKizunaOldDic.clear();
        UI_BattleFinish::mKizunaLvUpList.clear();
        UI_BattleFinish::PLAYER_LAST_LEVEL = 0;
        UI_Meet::mMeetCount = 0;
        UI_LoveValUp::mOpenCount = 0;
        UI_ExploreFinish::mOpenCount = 0;
        UI_ExploreFinish::mOnCloseMode = 0;
    }

    // The member of slot 0 after the battle: gain experience and, with bond, affection from 50 on.
    void After(std::uint16_t level, std::uint32_t exp) {
        // Works on a copy, so the bag keeps the card at level 5 with 10 experience. Call this
        // before Open(): a member without a record after the battle gets no gain in its box.
        TCharacterData card = GData::PlayerCharacterBag[0];
        card.Level = level;
        card.Exp = exp;
        UI_BattleFinish::BattleTeamMemberDataUpdate({card});
    }
    // Hands the battle's result to the screen and waits until it has loaded. The win value is 1
    // for a win and 2 for a loss; tests without affection pass -1 for kizuna. Times in the tests
    // count from the return, two frames after loading was seen.
    UI_BattleFinish* Open(std::int32_t charExp, std::int32_t playerExp, std::uint8_t win, std::uint8_t kind,
                          std::int32_t kizuna) {
        UI_BattleFinish::Inst()->Value_SetBattleFinishData(0, charExp, playerExp, win, kind, kizuna);
        UI_BattleFinish* ui = UI_BattleFinish::Inst();
        // An ASSERT cannot stand in a function that returns a value, so a screen that does not
        // load is reported here and the test still runs on.
        EXPECT_TRUE(t.stepUntil([ui] { return ui->IsLoaded(); }, 200));
        t.step(2);
        return ui;
    }
    // Built anew for each use, because it is bound to the object of the current screen. Inst()
    // makes a screen when there is none, so after a close ask IsExist() before using this or
    // Active().
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_BattleFinish::Inst()->object()); }
    bool Active(const std::string& path) { return Ui().active(kRoot + path); }
    void Tap() {
        // A failed ASSERT leaves only this helper: the frame is skipped, but the calling test goes
        // on.
        ASSERT_TRUE(Ui().tap(kTouch));
        t.step();
    }
    // The index counts the active boxes, not the team's slots: with slot 1 empty, Box(1) is the
    // box of slot 2. Since at() throws past the end, tests of several boxes check the count first.
    Com_BattleFinish_ExpBox* Box(std::size_t i) { return UI_BattleFinish::Inst()->ActiveBoxes().at(i); }
};

TEST_F(UI_BattleFinishTest, BoxesTakeTheirGridCellsAndTheBarsRunForTwoSeconds) {
    // Slot 1 empty: the boxes of slots 0 and 2 take the first two cells.
    GData::BattleTeam[0].charIdx[1] = -1;
    // Affection before the battle; with the 170 passed to Open() it ends at 220.
    UI_BattleFinish::mTeamKizunaOldDic[kNpc] = 50;
    After(7, 30);  // two levels up: 90 + 100 + 30 = 220
    UI_BattleFinish* ui = Open(220, 80, 1, 0, 170);
    ASSERT_EQ(ui->ActiveBoxes().size(), 2u);
    EXPECT_FALSE(Active("Content/PageS/MainPage/CharacterBoxS/Box1"));
    const auto pos = [](Com_BattleFinish_ExpBox* b) { return b->object().transform().localPosition(); };
    EXPECT_FLOAT_EQ(pos(Box(0)).x, -188.0f);
    EXPECT_FLOAT_EQ(pos(Box(1)).x, 0.0f);
    EXPECT_FLOAT_EQ(pos(Box(1)).y, 498.0f);
    EXPECT_EQ(Box(0)->mBox_Index, 0);
    EXPECT_EQ(Box(1)->mBox_Index, 2);
    // The box's gain is 0.01 above the plain number, so even a box without any gain holds a value
    // above zero.
    EXPECT_FLOAT_EQ(Box(0)->mAddCharacterExp, 220.01f);
    EXPECT_FLOAT_EQ(Box(1)->mAddCharacterExp, 0.01f) << "no record after the battle: no gain";

    // Affection 50 -> 220 is two levels (1 -> 3): three segments of 2/3 s, one entry per level reached.
    struct Frame {
        // Seconds since Open() returned, not since the row before; the loop steps only the
        // difference, such as 0.2 s from 0.5 to 0.7.
        float secs;
        int level;
        std::size_t kizunaShows;
        bool runs;
    };
    // Each experience level-up (at 0.82 s and 1.73 s) starts the running segment again from the level reached.
    const std::vector<Frame> frames = {{0.5f, 5, 0, true}, {0.7f, 5, 1, true}, {1.6f, 6, 2, true}, {2.5f, 7, 2, false}};
    // 220.01 points in two seconds are about 110 a second: 90 points reach level 6 at 0.82 s and
    // 190 reach level 7 at 1.73 s. The first affection segment ends at 0.67 s. The second starts
    // again at 0.82 s and ends near 1.49 s, the third starts again at 1.73 s and ends near 2.4 s.
    // It stops at 220 without a new level, so there are still two entries at 2.5 s, when nothing
    // runs any more.
    float at = 0.0f;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.secs);
        t.stepFor(f.secs - at);
        at = f.secs;
        EXPECT_EQ(Box(0)->mLevel, f.level);
        EXPECT_EQ(UI_BattleFinish::mKizunaLvUpList.size(), f.kizunaShows);
        EXPECT_EQ(!ui->IsExpFinish(), f.runs);
    }
    ASSERT_EQ(UI_BattleFinish::mKizunaLvUpList.size(), 2u);
    EXPECT_EQ(UI_BattleFinish::mKizunaLvUpList[0].kizunaVal, 100);
    EXPECT_EQ(UI_BattleFinish::mKizunaLvUpList[1].kizunaVal, 200);
    // 10 + 220 less two levels of 100 leaves 30; the tolerance takes in the extra 0.01 of the
    // gain.
    EXPECT_NEAR(Box(0)->mExp_Now, 30.0f, 0.02f);
    EXPECT_EQ(ui->mPlayerLevel, 3);
    EXPECT_TRUE(ui->IsPlayerLvUp()) << "80 wound back from level 3 with 40 passes level 2";
    t.step();
    // The picture is there to be looked at; the test itself only checks that the file was written.
    const std::string shot = engine::testkit::saveCapture(*capture, "battle_finish_main_end");
    EXPECT_TRUE(engine::io::exists(shot));
}

TEST_F(UI_BattleFinishTest, TheMembersHeadPicturesArePreloadedBeforeTheBoxesAreFilled) {
    // The first two members' pictures are in the preload cache; the third one's is nowhere to be had.
    std::vector<engine::AssetRef<engine::render::Texture2D>> pictures;
    std::vector<std::string> names;
    // Different picture ids give the cards different names; with one shared name the checks below
    // could not tell whose picture a box shows.
    for (std::uint16_t i = 0; i < 3; ++i) GData::mBattleCharDic[kCard + i].picID = static_cast<std::uint16_t>(20 + i);
    for (std::uint16_t i = 0; i < 2; ++i) {
        const std::string name = engine::text::toUtf8(GFunction::GetCharHeadPicName(kCard + i));
        names.push_back(name);
        // The references are kept so that each box can later be compared with the very texture
        // that was put into the cache.
        pictures.push_back(
            engine::AssetRef<engine::render::Texture2D>::make(name, engine::render::Texture2D::create(4, 4, 4, false)));
        RMSPreLoadMgr::AddResObj(name, pictures.back());
    }
    ASSERT_NE(names[0], names[1]);
    // 10 + 10 = 20 stays within level 5, so no level-up gets in the way of the pictures.
    After(5, 20);
    Open(10, 10, 1, 0, -1);
    ASSERT_EQ(UI_BattleFinish::Inst()->ActiveBoxes().size(), 3u);
    const auto& kept = UI_BattleFinish::Inst()->mDic_CharTexSave;
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept.contains(kCard) && kept.contains(kCard + 1)) << "kept by card id for the finish";
    // Gives null when the box has no MainSprite or that object has no texture widget; the loop
    // below asserts on this before anything is read through the pointer.
    const auto head = [&](std::size_t i) {
        engine::SceneObject& box = Box(i)->object();
        engine::SceneObject* o = engine::testkit::UiDriver(t, &box).find("MainSprite");
        return o ? o->getComponent<engine::TextureWidget>() : nullptr;
    };
    for (std::size_t i = 0; i < 3; ++i) ASSERT_NE(head(i), nullptr) << i;
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(head(i)->mainTexture.get(), pictures[i].get()) << "box " << i << " shows it as it is filled";
    EXPECT_EQ(head(2)->mainTexture.get(), nullptr) << "a picture that cannot be had shows none";
    EXPECT_EQ(head(2)->wantedName, engine::text::toUtf8(GFunction::GetCharHeadPicName(kCard + 2)))
        << "asked for as every head picture is";
}

TEST_F(UI_BattleFinishTest, ATapWhileThePlayerBarRunsEndsEveryBarWithoutLaterAffectionEntries) {
    UI_BattleFinish::mTeamKizunaOldDic[kNpc] = 50;
    After(7, 30);
    UI_BattleFinish* ui = Open(220, 80, 1, 0, 170);
    // Falls between the first affection level at 0.67 s and the first experience level at 0.82 s:
    // one entry is already there, while the box still has two levels to gain when the tap comes.
    t.stepFor(0.8f);
    ASSERT_EQ(UI_BattleFinish::mKizunaLvUpList.size(), 1u);
    const std::string shot = engine::testkit::saveCapture(*capture, "battle_finish_main_midrun");
    EXPECT_TRUE(engine::io::exists(shot));
    Tap();
    EXPECT_TRUE(ui->IsExpFinish());
    EXPECT_EQ(Box(0)->mLevel, 7);
    EXPECT_EQ(UI_BattleFinish::mKizunaLvUpList.size(), 1u) << "the skip adds no entries";
    // 220 is 20 past the 200 of level 3, and the bar divides by 99, not by the full 100 between
    // two thresholds.
    EXPECT_NEAR(Box(0)->KizunaFill(), 20.0f / 99.0f, 1e-4f);
    // The next tap opens the affection screen, whose end goes to the player's level-up page.
    Tap();
    EXPECT_EQ(UI_LoveValUp::mOpenCount, 1);
    // Its one entry is tapped through once its picture has loaded.
    ASSERT_TRUE(
        t.stepUntil([] { return UI_LoveValUp::Inst()->IsLoaded() && !UI_LoveValUp::Inst()->IsCharLoading; }, 300));
    ASSERT_TRUE(engine::testkit::UiDriver(t, &UI_LoveValUp::Inst()->object()).tap("UI_LoveValUp/Mask"));
    // Gives the affection screen time to close and hand control back to the finish screen, which
    // then turns to its next page.
    t.step(2);
    EXPECT_EQ(ui->mBattleFinishState, UI_BattleFinish::BattleFinishState::PlayerLevelUpPage);
    EXPECT_TRUE(Active("Content/PageS/PlayerLevelUpPage"));
    EXPECT_EQ(Ui().text(std::string(kRoot) + "Content/PageS/PlayerLevelUpPage/L_Lv_Old"), u"2");
    EXPECT_EQ(Ui().text(std::string(kRoot) + "Content/PageS/PlayerLevelUpPage/L_Ap_New"), u"13");
    t.step();
    const std::string shot2 = engine::testkit::saveCapture(*capture, "battle_finish_level_up");
    EXPECT_TRUE(engine::io::exists(shot2));
}

TEST_F(UI_BattleFinishTest, TwoItemsOpenTheirChestsOnTimeAndTheLastTapHandsBack) {
    UI_BattleFinish::GetAllItemData({Item(6, 7, 2, 3), Item(6, 8, 1, 4)});
    GStageMgr::mProcEvtList = {TProcEvt{4, 1, 0, {}}, TProcEvt{6, 0, 0, {}}};
    // Starts at the first of the two events, so the 2 expected at the end means that both have
    // been passed.
    GStageMgr::mNowProcEvtIdx = 0;
    // With no gains at all the bars are over almost at once, so a tenth of a second is enough
    // before the first tap.
    UI_BattleFinish* ui = Open(0, 0, 1, 0, -1);
    t.stepFor(0.1f);
    Tap();  // the bars have ended: no level-up, so the get-item page
    ASSERT_EQ(ui->mBattleFinishState, UI_BattleFinish::BattleFinishState::GetItemPage);
    const double opened = engine::clock().time();
    struct Seen {
        // -1 means not seen yet. Only the first frame on which an object is active is written
        // down, so later frames cannot move the time.
        double chest = -1, item = -1;
    };
    std::vector<Seen> seen(2);
    // The loop has to run past 2.4 s, when the last item shows; otherwise its time stays at -1 and
    // the check fails.
    for (int f = 0; f < 150; ++f) {
        t.step();
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string slot = "Content/PageS/GetItemPage/CloneBox/" + std::to_string(i);
            const double now = engine::clock().time() - opened;
            if (seen[i].chest < 0 && Active(slot + "/OpenReward")) seen[i].chest = now;
            if (seen[i].item < 0 && Active(slot + "/GetItemData")) seen[i].item = now;
        }
        if (f == 80) {
            const std::string shot = engine::testkit::saveCapture(*capture, "battle_finish_get_item");
            EXPECT_TRUE(engine::io::exists(shot));
        }
    }
    // Chest i opens 1.4 + 0.7 * i seconds after the page, and its item follows 0.3 s later: 1.4
    // and 1.7 for the first, 2.1 and 2.4 for the second.
    EXPECT_NEAR(seen[0].chest, 1.4, 0.03);
    EXPECT_NEAR(seen[1].chest, 2.1, 0.03);
    EXPECT_NEAR(seen[0].item, 1.7, 0.03);
    EXPECT_NEAR(seen[1].item, 2.4, 0.03);
    EXPECT_FALSE(Active("Content/PageS/GetItemPage/CloneBox/0/CloseReward"));
    // All are open: the tap presents the list, whose end closes into the stage.
    Tap();
    EXPECT_EQ(UI_Meet::mMeetCount, 1);
    EXPECT_EQ(UI_Meet::mMeetItems.size(), 2u);
    t.step(2);
    EXPECT_EQ(GStageMgr::mBattleWinLose, 1);
    EXPECT_EQ(GStageMgr::mNowProcEvtIdx, 2) << "the won result event went on to the stage result";
}

TEST_F(UI_BattleFinishTest, ATapBeforeTheChestsOpenOpensThemAll) {
    UI_BattleFinish::GetAllItemData({Item(6, 7, 2, 3), Item(6, 8, 1, 4)});
    Open(0, 0, 1, 0, -1);
    t.stepFor(0.1f);
    Tap();
    // By now the first chest has opened by itself at 1.4 s, but its item (1.7 s) and the whole
    // second chest (2.1 s) are still to come. What shows of those right after the tap is therefore
    // the tap's doing.
    t.stepFor(1.6f);  // the tap area is back after 1.5 s
    Tap();
    for (const char* i : {"0", "1"}) {
        const std::string slot = std::string("Content/PageS/GetItemPage/CloneBox/") + i;
        EXPECT_TRUE(Active(slot + "/OpenReward"));
        EXPECT_TRUE(Active(slot + "/GetItemData"));
        EXPECT_FALSE(Active(slot + "/CloseReward"));
    }
    // This tap only opens the chests; presenting the list takes another one.
    EXPECT_EQ(UI_Meet::mMeetCount, 0);
    // Goes past the latest timed showing at 2.4 s, so that any still waiting would have run by the
    // check.
    t.stepFor(3.0f);
    EXPECT_TRUE(Active("Content/PageS/GetItemPage/CloneBox/1/GetItemData")) << "late showings change nothing";
}

TEST_F(UI_BattleFinishTest, TheStageClearPageShowsStepRewardsWithTheCoinBonus) {
    TStageStepData step;
    step.stepRewardAy = {Item(1, 0, 100), Item(6, 9, 1, 2)};
    GStageMgr::mStageStepData = step;
    // The rewards and the clear data have to be in place before the page is opened, since the page
    // is filled from them.
    UI_BattleFinish::Inst()->SetStageClearData(0);
    UI_BattleFinish::Inst()->SetStageExploreGetItem(nullptr);
    UI_BattleFinish::Inst()->OpenStageClearFinishUI();
    UI_BattleFinish* ui = UI_BattleFinish::Inst();
    ASSERT_TRUE(t.stepUntil([ui] { return ui->IsLoaded(); }, 200));
    t.stepFor(1.2f);
    EXPECT_TRUE(Active("Content/PageS/StageClearPage"));
    EXPECT_FALSE(Active("Content/PageS/MainPage")) << "no experience: no main page";
    // Two step rewards fill the boxes up to the second; the third has nothing to show and stays
    // hidden.
    EXPECT_TRUE(Active("Content/PageS/StageClearPage/G_RewardBox/S_RBox2/StepReward"));
    EXPECT_FALSE(Active("Content/PageS/StageClearPage/G_RewardBox/S_RBox3"));
    const std::string shot = engine::testkit::saveCapture(*capture, "battle_finish_stage_clear");
    EXPECT_TRUE(engine::io::exists(shot));
    Tap();
    ASSERT_EQ(UI_Meet::mMeetItems.size(), 2u);
    t.step(2);
    // Either a destroyed or a merely hidden screen will do. IsExist() comes first so that Inst()
    // does not make a new one.
    EXPECT_FALSE(UI_BattleFinish::IsExist() && UI_BattleFinish::Inst()->Visible());
}

TEST_F(UI_BattleFinishTest, EachFinishKindHandsBackOnceWithItsOwnSteps) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::uint8_t win;
        bool round;
        std::int32_t winLose;  // the stage's outcome afterwards
        std::int32_t box;      // message shown
        int exploreFinish;     // floor reward window
    };
    // A loss outside a round shows message 111011, while the same loss inside a round shows none.
    // The endless floor opens its reward window instead and leaves the stage's outcome at the 0
    // that Reset() wrote.
    for (const Case& c : {Case{"stage win", 0, 1, false, 1, 0, 0}, Case{"stage loss", 0, 2, false, 2, 111011, 0},
                          Case{"loss in a round", 0, 2, true, 2, 0, 0}, Case{"endless floor", 4, 1, false, 0, 0, 1}}) {
        SCOPED_TRACE(c.name);
        Reset();
        // Reset() does not touch the message box, so the one left by the stage loss would
        // otherwise count for the next case.
        UI_MsgBox::Inst()->Close();
        // Has to follow Reset(), which puts the phase back to NONE.
        GStageRound::mMainPhase = c.round ? ERoundMainPhase::BATTLE : ERoundMainPhase::NONE;
        UI_BattleFinish* ui = Open(0, 0, c.win, c.kind, -1);
        ui->CloseBattleFinish();
        // The second call comes before any frame has passed, while the screen is still there. It
        // must change nothing: the floor's reward window is counted once, not twice.
        ui->CloseBattleFinish();
        t.step(2);
        EXPECT_EQ(GStageMgr::mBattleWinLose, c.winLose);
        // The message is read only while the box is showing; 0 stands for no message.
        EXPECT_EQ(UI_MsgBox::Inst()->IsShow() ? UI_MsgBox::Inst()->Shown().strID : 0, c.box);
        EXPECT_EQ(UI_ExploreFinish::mOpenCount, c.exploreFinish);
        EXPECT_FALSE(UI_BattleFinish::IsExist());
    }
}

TEST_F(UI_BattleFinishTest, AQuickStageShowsTheBattleResultThenItsRewardsOrGoesBack) {
    struct Case {
        const char* name;
        bool stepRewards;
        bool stageClearPage;
    };
    TStageData stage;
    stage.stageID = 100301;
    stage.stageStepDataAy.resize(1);
    for (const Case& c : {Case{"step rewards", true, true}, Case{"no rewards", false, false}}) {
        SCOPED_TRACE(c.name);
        Reset();
        // The stage is shared by both cases, so the reward of the first has to go before the
        // second, which needs a stage without any.
        stage.stageStepDataAy[0].stepRewardAy.clear();
        if (c.stepRewards) stage.stageStepDataAy[0].stepRewardAy.push_back(Item(6, 9, 1, 2));
        // Stored anew for each case and before SetQuickStageFinish(), which is given only the
        // stage's id.
        GData::mStageDic[stage.stageID] = stage;
        UI_BattleFinish::Inst()->SetQuickStageFinish(0, 0, 0, stage.stageID);
        UI_BattleFinish* ui = UI_BattleFinish::Inst();
        ASSERT_TRUE(t.stepUntil([ui] { return ui->IsLoaded(); }, 200));
        t.stepFor(0.2f);
        Tap();  // no level-up, no items: the battle result closes into the quick-stage check
        t.step(3);
        if (c.stageClearPage) {
            // Stops here if the screen has gone, because Active() would make a new one through
            // Inst().
            ASSERT_TRUE(UI_BattleFinish::IsExist());
            EXPECT_TRUE(Active("Content/PageS/StageClearPage"));
            t.stepFor(1.1f);
            Tap();
            t.step(3);
        }
        EXPECT_EQ(UI_Meet::mMeetCount, c.stageClearPage ? 1 : 0);
        EXPECT_TRUE(UI_ExploreSetting::ExistAndVisible()) << "back to the team setting";
        EXPECT_FALSE(UI_BattleFinish::IsExist());
        // Reset() leaves this screen open; without the close the next case would find it still
        // there and its check would prove nothing.
        UI_ExploreSetting::CloseAndDestroy();
        t.step(2);
    }
}

}  // namespace UI_BattleFinishTest_cpp
