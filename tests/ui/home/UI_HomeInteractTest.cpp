// The interaction room: the allowance, the start and end replies, the intro and the outros, the feedback, the
// closing with its bond check, and the chat routines after an interaction.

#include "content/build/FigureCharacters.h"
#include "data/GData.h"
#include "data/TFacilityData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "live2d/L2DCharacterizedModel.h"
#include "live2d/L2DModel.h"
#include "support/ui/FigureScreens.h"
#include "ui/character/UI_LoveValUp.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui_home_interact_test {

using Scene = UI_Home::EHomeScene;

constexpr std::uint16_t kNpc = 1;

// The interaction room with figure character 1, a lounge at level 1 allowing three interactions a day, bond levels
// at 0, 100 and 200 and the sample figure's chat record replaced by the tests' own.
class HomeInteractTest : public ui_test::FigureScreenTest {
protected:
    explicit HomeInteractTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : FigureScreenTest(std::move(backend)) {}

    void SetUp() override {
        UI_Home::ResetState();
        ASSERT_NO_FATAL_FAILURE(InstallFigureScreens({.pictures = {1, 2}}));
        for (std::uint16_t c = 1; c <= 6; ++c)
            GData::mBattleCharDic[c] = {.charID = c, .npcID = c, .picID = c, .live2DActionId = c};
        GData::mHometownData[0] = {.homeId = 0, .mainMenuBg = 1, .loungeBg = 2};
        GData::mFacilityLevelDataDic[1] = {.facilityKind = 1, .levelData = {{.level = 1, .param1 = 3}}};
        GData::LoungeLevel = 1;
        GData::mCardCollectInfoDic[kNpc] = {.charId = 1, .npcId = kNpc, .kizunaGrp = 1};
        GData::mKizunaDataDic[1] = {TKizunaData{0, 1, {}}, TKizunaData{100, 2, {}}, TKizunaData{200, 3, {}}};
        GData::mPlayerCollectData[kNpc] = {.npcId = kNpc, .kizuna = 50};
        GData::mLive2DTalkStrDic[31] = {31, u"That was nice."};
        GData::mLive2DTalkStrDic[32] = {32, u"Again?"};
        GData::mCommonStrDic.insert_or_assign(60056, TTextData{60056, u"Left: {0}"});
        GData::mCommonStrDic.insert_or_assign(50251, TTextData{50251, u" s"});
        UI_LoveValUp::mLastShowList.clear();
        UI_LoveValUp::mOpenCount = 0;
        TCharacterData card;
        card.CardID = 1;
        card.BagOrder = 1;
        card.BagIndex = 4;
        UI_Home::SetMoraleChar(card);
    }
    void TearDown() override {
        UI_Home::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        t.step(2);
        UI_Home::ResetState();
        GData::ResetStore();
    }

    UI_Home& Open() {
        UI_Home::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_Home::Inst()->Initialized(); }, 400));
        UI_Home& home = *UI_Home::Inst();
        EXPECT_EQ(home.NowScene(), Scene::Interact);
        EXPECT_TRUE(t.stepUntil([&] { return home.Menu1State() == UI_Home::MENU_SHOWN; }, 120));
        return home;
    }

    // A started interaction, past its intro.
    void Started(UI_Home& home) {
        home.OnSendInteractStartProtocolResult(0);
        ASSERT_TRUE(t.stepUntil([&] { return home.IsInSkinship(); }, 600));
    }

    static TActionRoutineItem Step(std::int32_t text, float time, std::uint8_t type = 0, std::int32_t voice = 0) {
        TActionRoutineItem s;
        s.textId = text;
        s.time = time;
        s.itemType = type;
        s.voice = voice;
        return s;
    }
};

TEST(HomeInteractFeedbackTest, AGainGivesItsParticles) {
    struct Case {
        float add;
        int count;
    };
    for (const Case c :
         {Case{3.5f, 2}, Case{3.0f, 1}, Case{0.01f, 1}, Case{0.0f, -1}, Case{-3.0f, -1}, Case{-3.01f, -2}}) {
        SCOPED_TRACE(c.add);
        EXPECT_EQ(UI_Home::FeedbackCount(c.add), c.count);
    }
}

TEST_F(HomeInteractTest, TheFeedbackSoundsWaitOutTheirGapsOfRealTime) {
    UI_Home& home = Open();
    // 50 frames a second: 20 frames are 0.4 s.
    home.HappyEffect({}, -1);
    t.step(20);
    home.HappyEffect({}, -2);
    EXPECT_EQ(home.NoSoundCount(), 1) << "0.4 s later: no second sound";
    t.step(6);
    home.HappyEffect({}, -1);
    EXPECT_EQ(home.NoSoundCount(), 2);
    home.HappyEffect({}, 1);
    t.step(45);
    home.HappyEffect({}, 2);
    EXPECT_EQ(home.HappySoundCount(), 1) << "0.9 s later: no second sound";
    t.step(6);
    home.HappyEffect({}, 2);
    EXPECT_EQ(home.HappySoundCount(), 2);
    EXPECT_EQ(home.LastFeedbackCount(), 2);
}

TEST_F(HomeInteractTest, TheStartButtonCountsTheAllowanceAndTheRepliesLeadTheInteraction) {
    UI_Home& home = Open();
    EXPECT_EQ(home.InteractCountLabel()->text(), u"Left: 3");
    ASSERT_TRUE(home.InteractStartBtn());
    EXPECT_TRUE(home.InteractStartBtn()->enabled());

    // All used: the restore flow, whose store answer has no product 13.
    GData::mInteractCount = 3;
    home.OnClickInteractStartBtn(nullptr);
    EXPECT_TRUE(home.InteractStartBtn()->enabled()) << "no start request";
    home.ConfirmRestoreInteractCount();
    t.step(3);
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 60079);
    UI_MsgBox::CloseAndDestroy();

    // One bought: the start goes out, the button greys; a refused start keeps it so.
    GData::mInteractCountPurchased = 1;
    home.OnClickInteractStartBtn(nullptr);
    EXPECT_FALSE(home.InteractStartBtn()->enabled());
    EXPECT_EQ(home.CachedKizuna(), 50);
    home.OnSendInteractStartProtocolResult(1);
    EXPECT_FALSE(home.InteractStartBtn()->enabled());
    EXPECT_FALSE(home.IsInSkinship());
    EXPECT_EQ(home.InteractCountLabel()->text(), u"Left: 1");

    // Accepted: sub-menu 1 leaves, then the intro, then 30 s of touches.
    home.OnSendInteractStartProtocolResult(0);
    EXPECT_EQ(home.CurrentSelection1(), 1);
    EXPECT_FLOAT_EQ(home.SkinshipTimer(), UI_Home::SKINSHIP_TIME);
    EXPECT_FALSE(home.IsInSkinship());
    ASSERT_TRUE(t.stepUntil([&] { return home.SkinshipInfoRoot()->activeSelf(); }, 120)) << "the intro";
    EXPECT_FALSE(home.IsInSkinship());
    ASSERT_TRUE(t.stepUntil([&] { return home.IsInSkinship(); }, 200));
    EXPECT_NEAR(home.SkinshipTimer(), UI_Home::SKINSHIP_TIME, 0.021f) << "the time runs from the intro's end";
}

TEST_F(HomeInteractTest, SuccessInTheLastFrameCountsAndOneEndRequestGoesPerInteraction) {
    UI_Home& home = Open();
    ASSERT_NO_FATAL_FAILURE(Started(home));
    L2DCharacterizedModel* ai = home.SkinshipAi();
    ASSERT_TRUE(ai);
    // The satisfaction reaches 100 in the frame the time runs out: a success.
    ASSERT_TRUE(t.stepUntil([&] { return home.SkinshipTimer() < 0.03f; }, 2000));
    ai->SetMoodForTest(100.0f, ai->Happy(), ai->Shy());
    t.step();
    EXPECT_FALSE(home.IsInSkinship());
    t.step(30);
    EXPECT_FALSE(home.IsInSkinship()) << "the outro does not start twice";
    ASSERT_TRUE(t.stepUntil([&] { return !home.SkinshipInfoRoot()->activeSelf(); }, 300)) << "the outro's end";
    EXPECT_EQ(home.SkinshipResSave(), 0) << "success";

    // A time-out: the label stops at zero.
    home.OnSendInteractEndProtocolResult(1);
    home.SkinshipAi()->SetMoodForTest(0.0f, 0.0f, 0.0f);
    ASSERT_NO_FATAL_FAILURE(Started(home));
    ASSERT_TRUE(t.stepUntil([&] { return !home.IsInSkinship(); }, 2000));
    t.step();
    EXPECT_EQ(home.SkinshipTimeLabel()->text(), u"0.00 s");
    ASSERT_TRUE(t.stepUntil([&] { return !home.SkinshipInfoRoot()->activeSelf(); }, 300));
    EXPECT_EQ(home.SkinshipResSave(), 1);
}

TEST_F(HomeInteractTest, AnyRefusedEndClosesTheInteractionAndTheBondCheckShowsEachLevelReached) {
    UI_Home& home = Open();
    for (const std::uint8_t res : {1, 7}) {
        SCOPED_TRACE(res);
        ASSERT_NO_FATAL_FAILURE(Started(home));
        home.SkinshipAi()->SetMoodForTest(100.0f, 0.0f, 0.0f);
        ASSERT_TRUE(t.stepUntil([&] { return !home.SkinshipInfoRoot()->activeSelf(); }, 300));
        home.OnSendInteractEndProtocolResult(res);
        EXPECT_TRUE(home.InteractStartBtn()->enabled());
        EXPECT_EQ(home.Menu1State(), UI_Home::MENU_SHOWING);
        EXPECT_TRUE(UI_LoveValUp::mLastShowList.empty()) << "no bond check on a refusal";
        ASSERT_TRUE(t.stepUntil([&] { return home.Menu1State() == UI_Home::MENU_SHOWN; }, 120));
    }

    // Two levels up at once: two entries with the first values of levels 2 and 3.
    home.SendInteractStartProtocol();
    GData::mPlayerCollectData[kNpc].kizuna = 230;
    home.CheckKizunaLvUp();
    ASSERT_EQ(UI_LoveValUp::mLastShowList.size(), 2u);
    EXPECT_EQ(UI_LoveValUp::mLastShowList[0].order, 1);
    EXPECT_EQ(UI_LoveValUp::mLastShowList[0].kizunaVal, 100);
    EXPECT_EQ(UI_LoveValUp::mLastShowList[1].order, 2);
    EXPECT_EQ(UI_LoveValUp::mLastShowList[1].kizunaVal, 200);
    // A rise within a level: no popup, the level label refreshed.
    UI_LoveValUp::mLastShowList.clear();
    home.SendInteractStartProtocol();
    GData::mPlayerCollectData[kNpc].kizuna = 240;
    home.CheckKizunaLvUp();
    EXPECT_TRUE(UI_LoveValUp::mLastShowList.empty());
    EXPECT_EQ(home.KizunaLvLabel()->text(), u"3");
}

TEST_F(HomeInteractTest, ARoutinePlaysItsStepsAndATapCompletesTheLineThenJumpsToTheNextAnchor) {
    UI_Home& home = Open();
    TChatRoutineData data;
    data.id = 9;
    // Sub-group 21 is never chosen after an interaction.
    data.actionList = {{.subGroupId = 3, .routineItems = {Step(31, 0.0f), Step(0, 1.0f), Step(32, 2.0f, 1)}},
                       {.subGroupId = 21, .routineItems = {Step(32, 0.0f)}}};
    home.SetInteractDataForTest(data);

    // A step of time 0 lasts the frame after its start.
    home.StartActionRoutineRange(1, 10);
    ASSERT_EQ(home.ActionRoutine().size(), 3u);
    EXPECT_TRUE(home.InteractScreenBtn()->enabled());
    t.step();
    EXPECT_TRUE(home.ActionRoutine().front().isPlaying);
    EXPECT_EQ(home.StringToShow(), u"That was nice.");
    EXPECT_TRUE(home.TalkPanel()->activeSelf());
    t.step();
    EXPECT_EQ(home.ActionRoutine().size(), 2u) << "ended the frame after its start";

    // The empty line leaves the box; a tap while typing completes the line, the next jumps to the anchor.
    t.step();
    EXPECT_EQ(home.StringToShow(), u"That was nice.");
    home.SetActionRoutineAnchorNextPoint();
    EXPECT_TRUE(home.SkipStepping());
    EXPECT_EQ(home.ActionRoutine().size(), 2u);
    t.step(3);
    home.SetActionRoutineAnchorNextPoint();
    ASSERT_EQ(home.ActionRoutine().size(), 1u);
    EXPECT_EQ(home.ActionRoutine().front().textId, 32);
    EXPECT_FALSE(home.TalkPanel()->activeSelf());
    t.step();
    EXPECT_EQ(home.StringToShow(), u"Again?");

    // No anchor after the current step: the routine ends at once, with the closing and the bond check.
    t.step(40);
    home.SetActionRoutineAnchorNextPoint();
    EXPECT_TRUE(home.ActionRoutine().empty());
    EXPECT_FALSE(home.InteractScreenBtn()->enabled());
    EXPECT_TRUE(home.InteractStartBtn()->enabled());

    // Nothing in the range: closed all the same.
    home.StartActionRoutineRange(11, 20);
    EXPECT_TRUE(home.ActionRoutine().empty());
    EXPECT_TRUE(home.InteractStartBtn()->enabled());
}

class HomeInteractCaptureTest : public HomeInteractTest {
protected:
    HomeInteractCaptureTest() : HomeInteractTest(std::make_shared<engine::render::CaptureBackend>()) {}
};

TEST_F(HomeInteractCaptureTest, ARunningInteractionAndARoutineLine) {
    UI_Home& home = Open();
    ASSERT_NO_FATAL_FAILURE(Started(home));
    home.SkinshipAi()->SetMoodForTest(40.0f, 0.0f, 0.0f);
    t.step(60);
    EXPECT_FLOAT_EQ(home.SkinshipSatisfyBar()->fillAmount(), 0.4f);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "home_interaction_running").empty());

    TChatRoutineData data;
    data.actionList = {{.subGroupId = 1, .routineItems = {Step(31, 5.0f)}}};
    home.SetInteractDataForTest(data);
    home.StartActionRoutineRange(1, 10);
    t.step(80);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "home_interaction_routine_line").empty());
}

}  // namespace ui_home_interact_test
