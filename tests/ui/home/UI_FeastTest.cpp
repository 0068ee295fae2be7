// The feast screen: its windows and dishes by the hour, the greeting by availability, and eating.

#include "app/FrameTaskManager.h"
#include "content/build/FigureCharacters.h"
#include "content/build/HomeContent.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "data/TBattleCharData.h"
#include "data/TRewardData.h"
#include "data/TTextData.h"
#include "engine/io/Files.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "live2d/L2DModel.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "support/ui/FigureScreens.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Feast.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui_feast_test {

// The result of tryMake is dereferenced unchecked, so pass only dates and times that exist.
engine::DateTime At(int y, int mo, int d, int h, int mi = 0) { return *engine::DateTime::tryMake(y, mo, d, h, mi); }

// Sets up the feast screen with one character and answers it by hand in place of a server. The
// backend is null by default, so the logic tests hand over no capture backend; FeastCaptureTest
// passes one.
class FeastTest : public ui_test::FigureScreenTest {
protected:
    explicit FeastTest(std::shared_ptr<engine::render::CaptureBackend> backend = nullptr)
        : FigureScreenTest(std::move(backend)) {}

    void SetUp() override {
        GFeastState::SetState(false);
        // A fatal failure inside the helper would return from the helper alone; the wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(InstallFigureScreens({.pictures = {35}, .pictureBundle = "bgfeast"}));

        // The tables form a chain: talk group 256 names character 1, its messages name action set
        // 1, and messageId is the key of the spoken text. A broken link would leave the screen
        // without its figure or its words.
        GData::mBattleCharDic[1] = {.charID = 1, .npcID = 1, .picID = 1, .live2DActionId = 1};
        THometownTalkData talk{.groupId = 256, .charId = 1};
        talk.sensorAreaIdAy.fill(200);
        // Has to follow the fill, which writes every slot including this one.
        talk.sensorAreaIdAy[0] = 0;
        // Open greeting, closed greeting, touch while closed, head touch.
        talk.messageList = {{.sensorGreet = 1, .messageId = 1, .actionSetId = 1, .voiceId = 11},
                            {.sensorGreet = 2, .messageId = 2, .actionSetId = 1, .voiceId = 12},
                            {.sensorGreet = 4, .messageId = 3, .actionSetId = 1, .voiceId = 13},
                            {.sensorArea = 1, .messageId = 4, .actionSetId = 1, .voiceId = 14}};
        GData::mHometownTalkData[256] = talk;
        GData::mL2DActionSetData[1] = {.id = 1, .act = 1};
        GData::mLive2DTalkStrDic[1] = {1, u"Dinner is ready."};
        GData::mLive2DTalkStrDic[2] = {2, u"Come back at meal time."};
        GData::mLive2DTalkStrDic[3] = {3, u"Not yet."};
        GData::mCommonStrDic.insert_or_assign(60080, TTextData{60080, u"Tap the dish to eat"});
        // {0} takes the amount from the eating answer, so 30 gives "You ate well: 30".
        GData::mCommonStrDic.insert_or_assign(60081, TTextData{60081, u"You ate well: {0}"});
        GData::mCommonStrDic.insert_or_assign(60082, TTextData{60082, u"Already eaten"});
    }
    void TearDown() override {
        UI_Feast::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        // The frames let the closed screens go before ResetStore takes away the data they were
        // built from.
        t.step(3);
        GFeastState::SetState(false);
        GData::ResetStore();
    }

    UI_Feast& Open(bool available) {
        // The availability is set before Show because the greeting is chosen while the screen
        // starts: message 1 when open, message 2 when closed.
        UI_Feast::SetState(available);
        UI_Feast::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_Feast::Inst()->Initialized(); }, 400));
        return *UI_Feast::Inst();
    }
    // Built anew on each call, since a test may destroy the screen and open another, and a kept
    // driver would still point at the old object.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_Feast::Inst()->object()); }
};

TEST_F(FeastTest, WindowsOpenFromTheirStartHourToBeforeTheirEndAndCountOnceUsed) {
    EXPECT_FALSE(UI_Feast::IsAvailableAt(At(2024, 5, 17, 12))) << "no windows";
    // The start hour counts and the end hour does not: with 12 to 14, 13:59 is inside and 14:00
    // outside.
    GData::mDailyApInfoList = {{.id = 1, .startHour = 12, .endHour = 14}, {.id = 2, .startHour = 18, .endHour = 20}};
    GData::mDailyApCurrentIdx = 0;
    EXPECT_TRUE(UI_Feast::IsAvailableAt(At(2024, 5, 17, 12, 0)));
    EXPECT_TRUE(UI_Feast::IsAvailableAt(At(2024, 5, 17, 13, 59)));
    EXPECT_FALSE(UI_Feast::IsAvailableAt(At(2024, 5, 17, 14, 0)));
    EXPECT_FALSE(UI_Feast::IsAvailableAt(At(2024, 5, 17, 11, 59)));
    // 1 marks the first window as used, which shuts 12:30 but leaves the second window open at
    // 19:00.
    GData::mDailyApCurrentIdx = 1;
    EXPECT_FALSE(UI_Feast::IsAvailableAt(At(2024, 5, 17, 12, 30))) << "used";
    EXPECT_TRUE(UI_Feast::IsAvailableAt(At(2024, 5, 17, 19, 0)));

    // The dish goes by the hour alone, not by the windows: 9:30, 10:05 and 11:00 lie outside both
    // and still give pictures 01, 02 and 03.
    EXPECT_EQ(UI_Feast::FoodPicNameAt(At(2024, 5, 17, 9, 30)), "L_FOOD01");
    EXPECT_EQ(UI_Feast::FoodPicNameAt(At(2024, 5, 17, 10, 5)), "L_FOOD02");
    EXPECT_EQ(UI_Feast::FoodPicNameAt(At(2024, 5, 17, 11, 0)), "L_FOOD03");
    UI_Feast::SetState(false);
    EXPECT_EQ(UI_Feast::GetFoodPicName(), "");
}

TEST_F(FeastTest, TheGreetingFollowsTheAvailabilityAndEatingAsksAgain) {
    UI_Feast& closed = Open(false);
    EXPECT_TRUE(closed.Figure());
    EXPECT_EQ(closed.CurrentTalkMessage().messageId, 2);
    EXPECT_FALSE(closed.EatButton()->enabled());
    EXPECT_EQ(Ui().text("UI_Feast/MainClipPanel/Info"), u"Tap the dish to eat");
    // A closed feast still shows its dish; only the button on it is off.
    EXPECT_TRUE(Ui().activeSelf("UI_Feast/MainClipPanel/Food"));
    // The greeting is typed out over frames, so the whole line can be compared only after enough
    // of them.
    t.step(200);
    EXPECT_EQ(Ui().text("UI_Feast/MainClipPanel/UpTalk/L2"), u"Come back at meal time.") << "typed and kept";
    // The reference named closed ends here; the screen opened next is reached through its own
    // reference.
    UI_Feast::CloseAndDestroy();
    t.step(2);

    UI_Feast& open = Open(true);
    EXPECT_EQ(open.CurrentTalkMessage().messageId, 1);
    ASSERT_TRUE(open.EatButton()->enabled());
    Ui().click("UI_Feast/MainClipPanel/Food");
    // The button goes off with the click, before any answer, so a second tap cannot ask to eat
    // twice.
    EXPECT_FALSE(open.EatButton()->enabled());
    // The first argument is the result, 0 for eaten and 1 for already eaten; the second is the
    // amount, used in the message for 0.
    open.OnSendEatProtocolResult(0, 30);
    t.step(5);
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"You ate well: 30");
    open.OnSendEatProtocolResult(1, 0);
    t.step(5);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Already eaten");
    open.OnSendEatProtocolResult(7, 0);
    EXPECT_FALSE(open.EatButton()->enabled()) << "an unknown answer leaves it off";
    // The result runs against the flag: 1 makes the feast unavailable and 0 available. A 0 also
    // turns the button back on after the unknown answer 7 left it off.
    open.OnSendCheckTimeProtocolResult(1);
    EXPECT_FALSE(GFeastState::IsAvailable());
    EXPECT_FALSE(open.EatButton()->enabled());
    open.OnSendCheckTimeProtocolResult(0);
    EXPECT_TRUE(open.EatButton()->enabled());
}

class FeastCaptureTest : public FeastTest {
protected:
    FeastCaptureTest() : FeastTest(std::make_shared<engine::render::CaptureBackend>()) {}
};

TEST_F(FeastCaptureTest, OpenAndEaten) {
    Open(true);
    t.step(120);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "feast_open").empty());
    Ui().click("UI_Feast/MainClipPanel/Food");
    // The answer is handed in directly, so the picture shows the state after eating, with its
    // message box given 20 frames to appear.
    UI_Feast::Inst()->OnSendEatProtocolResult(0, 30);
    t.step(20);
    EXPECT_FALSE(engine::testkit::saveCapture(*capture, "feast_eaten").empty());
}

}  // namespace ui_feast_test
