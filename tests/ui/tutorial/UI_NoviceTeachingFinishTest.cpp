// The tutorial's finish window: the effect, then the two question chains to the store page and the ways it
// closes (the store page's answer, the second "later", the return from the store page).
#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/render/ParticleSystem.h"
#include "rules/RulesTestUtil.h"
#include "start/Main.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/tutorial/UI_NoviceTeachingFinish.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui_novice_finish_test {

using F = UI_NoviceTeachingFinish;
using Button = UI_MsgBox::EButton;

class NoviceFinishTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(1001);
        rules_test::GreetedGameSocket(t);
        GData::mIsNovice = true;
        GData::mPlayerLoginInfo.NotInReview = true;
        GData::mPayBagOpenCount = 5;
    }
    void TearDown() override {
        F::CloseAndDestroy();
        UI_MsgBox::Inst()->Close();
        EndScreens();
    }

    // Opens the window and plays its effect to the end, where the first question comes up.
    void OpenAndPlay() {
        F::OpenNoviceTeachingFinish();
        Loaded<F>();
        ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::Inst()->IsShow(); }, 600));
        t.step(20);
    }
    std::int32_t ShownText() const {
        const std::u16string& text = UI_MsgBox::Inst()->Shown().msgStr;
        for (const std::int32_t id : {10119, 10137, 10138, 50230, 50233})
            if (text == GFunction::GetCommStr(id)) return id;
        return UI_MsgBox::Inst()->Shown().strID;
    }
    bool Press(Button b) {
        const bool pressed = UI_MsgBox::Inst()->PressButton(b);
        t.step(20);
        return pressed;
    }
    std::size_t StorePageAsks() {
        std::size_t n = 0;
        for (const auto& f : rules_test::Sent(t)) n += f.main == 2 && f.sub == 40;
        return n;
    }
    void Answer(std::uint8_t byte) {
        const std::vector<std::uint8_t> payload{byte};
        std::vector<std::uint8_t> frame = wire::serverFrame(2, 40, payload);
        wire::scramble(frame, Secrets::Get().COMMAND_XOR_BYTE);
        t.net().endpoint(rules_test::kHost, rules_test::kPort).peer().deliver(frame);
        t.step(20);
    }
    // The application returns to the foreground (a Main that has not started, so that only its pause rule runs).
    void BackFromTheStorePage() {
        if (!main) {
            engine::SceneObject* object = engine::scene::createObject("Main");
            object->setActive(false);
            main = object->addComponent<Main>();
        }
        engine::Component* app = main;
        app->onApplicationPause(true);
        app->onApplicationPause(false);
        t.step(20);
    }
    Main* main = nullptr;

    bool Closed() const { return !F::IsExist() && GData::mPayBagOpenCount == 1; }
};

TEST_F(NoviceFinishTest, CaptureTheWindowBeforeAndAfterItsEffect) {
    ui_test::CaptureSeries shots;
    F::OpenNoviceTeachingFinish();
    Loaded<F>();
    engine::SceneObject* eff = F::Inst()->mCompleteEff.get();
    ASSERT_NE(eff, nullptr);
    EXPECT_TRUE(eff->activeSelf());
    EXPECT_FALSE(F::Inst()->mOKBtn->activeSelf());
    EXPECT_FALSE(GData::mIsNovice && UI_MsgBox::Inst()->IsShow());
    EXPECT_TRUE(shots.Shot(*capture, "ui_tutorial_finish_effect"));
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::Inst()->IsShow(); }, 600));
    t.step(20);
    EXPECT_FALSE(eff->activeSelf());
    EXPECT_FALSE(GData::mIsNovice);
    EXPECT_TRUE(shots.Shot(*capture, "ui_tutorial_finish_question"));
}

// Which question comes first, and where each answer leads.
TEST_F(NoviceFinishTest, TheQuestionChainsLeadToTheStorePageOrClose) {
    struct Row {
        const char* name;
        bool hideMyCard, notInReview;
        std::vector<Button> presses;
        std::vector<std::int32_t> texts;  // the box's text before each press
        std::size_t asks;
        bool closed;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"rate at once",          false, true,  {Button::Right},               {50230},        1, false},
        {"later, then rate",      false, true,  {Button::Left, Button::Right}, {50230, 10119}, 1, false},
        {"later twice",           false, true,  {Button::Left, Button::Left},  {50230, 10119}, 0, true},
        {"MyCard hidden",         true,  true,  {Button::Ok},                  {10137},        1, false},
        {"in review",             false, false, {Button::Ok},                  {10137},        1, false},
    };
    // clang-format on
    std::size_t asked = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GData::mIsAndroidHideMyCardBtn = r.hideMyCard;
        GData::mPlayerLoginInfo.NotInReview = r.notInReview;
        GData::mIsNovice = true;
        GData::mPayBagOpenCount = 5;
        OpenAndPlay();
        for (std::size_t i = 0; i < r.presses.size(); ++i) {
            EXPECT_EQ(ShownText(), r.texts[i]);
            EXPECT_TRUE(Press(r.presses[i]));
        }
        EXPECT_EQ(StorePageAsks() - asked, r.asks);
        asked = StorePageAsks();
        if (r.asks) {
            EXPECT_FALSE(UI_MsgBox::Inst()->IsShow());
        }
        EXPECT_EQ(Closed(), r.closed);
        EXPECT_FALSE(GData::mIsNovice);
        F::CloseAndDestroy();
        UI_MsgBox::Inst()->Close();
        // The asks are answered before the next row.
        if (r.asks) Answer(1);
        t.step(5);
    }
}

TEST_F(NoviceFinishTest, TheStorePagesAnswerAndTheReturnFromItCloseTheWindow) {
    // Answered at once: closed, with the login rewards' check.
    OpenAndPlay();
    ASSERT_TRUE(Press(Button::Right));
    Answer(1);
    EXPECT_TRUE(Closed());

    // Not shown on this device: message 10138.
    GData::mIsAndroidHideMyCardBtn = true;
    GData::mPayBagOpenCount = 5;
    OpenAndPlay();
    ASSERT_TRUE(Press(Button::Ok));
    Answer(0);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(ShownText(), 10138);
    EXPECT_FALSE(GTutorialWebBack::IsAppWebBack());
    UI_MsgBox::Inst()->Close();

    // Opened in the browser: the window stays until the player comes back, once.
    GData::mIsAndroidHideMyCardBtn = false;
    GData::mPayBagOpenCount = 5;
    OpenAndPlay();
    ASSERT_TRUE(Press(Button::Right));
    Answer(0);
    EXPECT_TRUE(GTutorialWebBack::IsAppWebBack());
    EXPECT_TRUE(F::IsExist());
    BackFromTheStorePage();
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(GTutorialWebBack::IsAppWebBack());
    EXPECT_EQ(ShownText(), 50233);
    UI_MsgBox::Inst()->Close();
    BackFromTheStorePage();
    EXPECT_FALSE(UI_MsgBox::Inst()->IsShow());
}

}  // namespace ui_novice_finish_test
