/*
 * Drives the message box and its titled variant through a test engine, from the call that shows a
 * box to the callback of the pressed button. A showing loads the layout, plays an opening during
 * which the buttons are locked, takes one press, plays a closing and then runs the callback with
 * the array given at the opening. The tests step the engine through these phases and record each
 * callback as a line of text, so that one comparison checks which ran, in what order and with what
 * values. Boxes marked by WayOn() follow stricter rules: they are not replaced, and others queue
 * behind them.
 */
#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/TweenComponents.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/kit/WidgetUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using IntArray = std::vector<std::int32_t>;
using Calls = std::vector<std::string>;

// Ends in a slash so that an object name can be appended directly. The buttons, the message label
// and the slot markers all lie under this node.
const std::string kBox = "UI Root (2D)/Camera/UI_MsgBox/UI_MsgBox/TweenParent/";

// The box under test is reached through its static Inst(), so a test can show several messages in
// a row on it, and how one showing affects the next is part of what is checked.
class UI_MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        GData::mCommonStrDic.clear();
        // 50249 and 50250 are the captions a button falls back to when the caller gives none: OK
        // for the right and third buttons, Cancel for the left. 501 serves as a message given by
        // id instead of by text.
        GData::mCommonStrDic.insert_or_assign(50249, TTextData{50249, u"OK"});
        GData::mCommonStrDic.insert_or_assign(50250, TTextData{50250, u"Cancel"});
        GData::mCommonStrDic.insert_or_assign(501, TTextData{501, u"Retry?"});
        ui_test::InstallLayouts(t);
    }
    // The text table is static, so it is emptied for whatever test runs next.
    void TearDown() override { GData::mCommonStrDic.clear(); }

    UI_MsgBox* Box() { return UI_MsgBox::Inst(); }
    engine::BoxCollider* Collider(const std::string& button) {
        return ui.find(kBox + button)->getComponent<engine::BoxCollider>();
    }
    // Steps until the box has loaded and its opening has ended (the buttons take presses).
    void Opened() {
        // The right button's collider marks the end of the opening. That works for each box waited
        // on this way, as they all show that button; a box without buttons needs a fixed number of
        // steps. The collider is looked up after IsLoaded, since its object does not exist
        // earlier.
        ASSERT_TRUE(t.stepUntil(
            [this] { return UI_MsgBox::IsExist() && Box()->IsLoaded() && Collider("B_Right")->enabled(); }, 60));
    }
    // Steps until the closing has ended.
    void Closed() {
        ASSERT_TRUE(t.stepUntil([this] { return !Box()->Visible(); }, 30));
    }
    // Returns a callback that writes its name and the array values as one line: name "no" with {4,
    // 2} gives "no 4 2", and an empty array gives just the name. The name is copied into the
    // callback, while the list is held by reference and must outlive it.
    static UI_MsgBox::MsgBoxEvt Rec(Calls& calls, std::string name) {
        return [&calls, name](const IntArray& pra) {
            std::string line = name;
            for (std::int32_t v : pra) line += " " + std::to_string(v);
            calls.push_back(line);
        };
    }
    std::u16string Caption(const std::string& button, const std::string& label) {
        return ui.text(kBox + button + "/" + label);
    }
    engine::Vec3 Pos(const std::string& object) { return ui.find(kBox + object)->transform().localPosition(); }

    engine::testkit::TestEngine t;
    // Built from the engine above, so it has to stay declared after it.
    engine::testkit::UiDriver ui{t};
    Calls calls;
};

TEST_F(UI_MsgBoxTest, ButtonsShowCaptionAndStandInTheirSlotsByCount) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // box is handed in as an argument.
        void (*open)(UI_MsgBox&);
        bool left, right, third;
        const char16_t* leftCap;
        const char16_t* rightCap;
        const char16_t* thirdCap;
        // Name of the marker object whose position the button must share. It is empty for a hidden
        // button, whose position is not checked.
        const char* leftSlot;
        const char* rightSlot;
        const char* thirdSlot;
    };
    const Case cases[] = {
        {"none", [](UI_MsgBox& b) { b.ShowNoBtnMsg(u"wait"); }, false, false, false, u"", u"", u"", "", "", ""},
        {"one, in the middle", [](UI_MsgBox& b) { b.ShowOneBtnMsg(501, nullptr, {}); }, false, true, false, u"", u"OK",
         u"", "", "G_Pos_1", ""},
        {"one with its caption", [](UI_MsgBox& b) { b.ShowOneBtnMsg(u"m", true, u"Go", nullptr, {}); }, false, true,
         false, u"", u"Go", u"", "", "G_Pos_1", ""},
        {"two with captions", [](UI_MsgBox& b) { b.ShowTwoBtnMsg(u"m", true, u"L", u"R", nullptr, nullptr, true, {}); },
         true, true, false, u"L", u"R", u"", "G_Pos_0", "G_Pos_2", ""},
        {"two after captions: defaults", [](UI_MsgBox& b) { b.ShowTwoBtnMsg(501, nullptr, nullptr, true, {}); }, true,
         true, false, u"Cancel", u"OK", u"", "G_Pos_0", "G_Pos_2", ""},
        {"three: third left, left middle",
         [](UI_MsgBox& b) { b.ShowThreeBtnMsg(u"m", false, u"l", u"r", u"t", nullptr, nullptr, nullptr, true, {}); },
         true, true, true, u"Cancel", u"OK", u"OK", "G_Pos_1", "G_Pos_2", "G_Pos_0"},
    };
    // The cases run on one box with no close in between, so each showing has to undo the one
    // before. That is why the defaults case follows the one with captions: L and R must give way
    // to Cancel and OK. In the last case the caption flag is false, so l, r and t are ignored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*Box());
        // Steps a fixed number of frames instead of calling Opened(), because the first case has
        // no button whose collider could signal the end of the opening.
        t.step(12);
        ASSERT_TRUE(Box()->IsLoaded());
        EXPECT_EQ(ui.active(kBox + "B_Left"), c.left);
        EXPECT_EQ(ui.active(kBox + "B_Right"), c.right);
        EXPECT_EQ(ui.active(kBox + "B_Third"), c.third);
        if (c.left) {
            EXPECT_EQ(Caption("B_Left", "L_Left"), c.leftCap);
        }
        if (c.right) {
            EXPECT_EQ(Caption("B_Right", "L_Right"), c.rightCap);
        }
        if (c.third) {
            EXPECT_EQ(Caption("B_Third", "L_Third"), c.thirdCap);
        }
        if (c.left) {
            EXPECT_EQ(Pos("B_Left"), Pos(c.leftSlot));
        }
        if (c.right) {
            EXPECT_EQ(Pos("B_Right"), Pos(c.rightSlot));
        }
        if (c.third) {
            EXPECT_EQ(Pos("B_Third"), Pos(c.thirdSlot));
        }
    }
    EXPECT_EQ(ui.text(kBox + "L_Msg"), u"m");

    // The message can change on screen; a new showing puts the box's own message back.
    Box()->UpdateMsg(u"changed");
    EXPECT_EQ(ui.text(kBox + "L_Msg"), u"changed");
    // Showing again takes the text from the stored message, still "m" from the last case, which
    // UpdateMsg did not touch.
    Box()->Show(true);
    EXPECT_EQ(ui.text(kBox + "L_Msg"), u"m");

    // Something moving a button sees it go back to its slot.
    ui.find(kBox + "B_Right")->transform().setLocalPosition({5, 5, 0});
    // One step is enough for the box to put the button back. Code that wants a button elsewhere
    // can't just set its position, as the next frame overrides it.
    t.step();
    EXPECT_EQ(Pos("B_Right"), Pos("G_Pos_2"));
}

TEST_F(UI_MsgBoxTest, OpeningAndClosingLockTheButtonsAndTheCallbackRunsAfterTheClose) {
    // The first callback belongs to the right button and the second to the left, so the tap on
    // B_Left below records "no".
    Box()->ShowTwoBtnMsg(u"q", Rec(calls, "yes"), Rec(calls, "no"), true, {4, 2});
    ASSERT_TRUE(t.stepUntil([this] { return Box()->IsLoaded(); }, 60));
    // Opening: the colliders are off, and a click that reaches a button anyway does nothing.
    EXPECT_FALSE(Collider("B_Right")->enabled());
    // click() reaches the button even though its collider is off, so the box itself has to refuse
    // the press. tap(), used further down, reports whether the press landed.
    ui.click(kBox + "B_Right");
    Opened();
    EXPECT_TRUE(calls.empty());

    EXPECT_TRUE(ui.tap(kBox + "B_Left"));
    EXPECT_FALSE(Collider("B_Left")->enabled()) << "closing";
    // A second press during the closing must not replace the first answer: the left button was
    // tapped, so "no" is what runs in the end.
    ui.click(kBox + "B_Right");
    EXPECT_TRUE(calls.empty()) << "nothing runs before the close has ended";
    EXPECT_TRUE(Box()->Visible());
    Closed();
    EXPECT_EQ(calls, (Calls{"no 4 2"})) << "every button gets the one array of the opening";
    EXPECT_FALSE(ui.active("UI Root (2D)/Camera/UI_MsgBox"));

    // A callback given no array gets an empty one; a null callback just closes.
    calls.clear();
    Box()->ShowOneBtnMsg(u"one", Rec(calls, "ok"), {});
    Opened();
    EXPECT_TRUE(ui.tap(kBox + "B_Right"));
    Closed();
    EXPECT_EQ(calls, (Calls{"ok"}));
    Box()->ShowOneBtnMsg(u"null", nullptr, {});
    Opened();
    EXPECT_TRUE(ui.tap(kBox + "B_Right"));
    Closed();
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
}

TEST_F(UI_MsgBoxTest, ABoxThatStaysOpenLetsItsCallbackShowTheNextMessage) {
    // The false after the two callbacks keeps the box open after a press. The callback then finds
    // it still visible and can show the next message on it, which a box hidden afterwards would
    // lose.
    Box()->ShowTwoBtnMsg(u"first",
                         [this](const IntArray&) {
                             calls.push_back("yes visible=" + std::to_string(Box()->Visible()));
                             Box()->ShowOneBtnMsg(u"second", Rec(calls, "ok"), {});
                         },
                         nullptr, false, {});
    Opened();
    EXPECT_TRUE(ui.tap(kBox + "B_Right"));
    // Waits for the callback instead of calling Closed(), because this box does not hide between
    // the two messages.
    ASSERT_TRUE(t.stepUntil([this] { return !calls.empty(); }, 30));
    EXPECT_EQ(calls, (Calls{"yes visible=1"})) << "not hidden before its callback";
    Opened();
    EXPECT_EQ(ui.text(kBox + "L_Msg"), u"second");
    EXPECT_TRUE(ui.tap(kBox + "B_Right"));
    Closed();
    EXPECT_EQ(calls, (Calls{"yes visible=1", "ok"}));

    // Staying open after a button without a callback is not possible: it hides.
    Box()->ShowTwoBtnMsg(u"q", nullptr, nullptr, false, {});
    Opened();
    EXPECT_TRUE(ui.tap(kBox + "B_Left"));
    Closed();
    EXPECT_FALSE(Box()->Visible());
}

TEST_F(UI_MsgBoxTest, ASecondBoxReplacesThePlainOneAndWaitsForOneWithAWayOn) {
    // Asked for while the first one closes: the first one's callback is dropped.
    Box()->ShowOneBtnMsg(u"first", Rec(calls, "first"), {});
    Opened();
    EXPECT_TRUE(ui.tap(kBox + "B_Right"));
    // Arrives after the tap but before the first box has finished closing. The new showing takes
    // over at once, so "first" is not recorded although its button was pressed.
    Box()->ShowOneBtnMsg(u"second", Rec(calls, "second"), {2});
    Opened();
    EXPECT_EQ(ui.text(kBox + "L_Msg"), u"second");
    EXPECT_TRUE(ui.tap(kBox + "B_Right"));
    Closed();
    EXPECT_EQ(calls, (Calls{"second 2"}));

    // Two in one frame: only the second shows, with its own callback and array.
    calls.clear();
    Box()->ShowOneBtnMsg(u"a", Rec(calls, "a"), {1});
    Box()->ShowOneBtnMsg(u"b", Rec(calls, "b"), {3});
    Opened();
    EXPECT_EQ(ui.text(kBox + "L_Msg"), u"b");
    EXPECT_TRUE(ui.tap(kBox + "B_Right"));
    Closed();
    EXPECT_EQ(calls, (Calls{"b 3"}));

    // A box with a way on is never replaced: what comes meanwhile waits (a newer plain box replacing an older
    // waiting one), and opens once the way on has run.
    calls.clear();
    // WayOn() marks the showing chained to it. From here on the on-screen box is kept and later
    // requests are queued, even those made before it has loaded.
    Box()->WayOn().ShowTwoBtnMsg(u"reconnect?", true, u"Leave", u"Retry", Rec(calls, "retry"), Rec(calls, "leave"),
                                 true, {});
    Box()->ShowOneBtnMsg(u"older notice", Rec(calls, "older"), {});
    Opened();
    Box()->ShowOneBtnMsg(u"notice", Rec(calls, "notice"), {});
    // One, not two: "notice" has taken the place of "older notice". The request made during the
    // close below replaces "notice" in the same way, which is why neither name turns up in the
    // calls.
    EXPECT_EQ(Box()->WaitingCount(), 1u);
    t.step(10);
    EXPECT_EQ(ui.text(kBox + "L_Msg"), u"reconnect?");
    EXPECT_TRUE(ui.tap(kBox + "B_Right"));
    Box()->ShowOneBtnMsg(u"during the close", Rec(calls, "during"), {});
    ASSERT_TRUE(t.stepUntil([this] { return !calls.empty(); }, 30));
    EXPECT_EQ(calls, (Calls{"retry"})) << "the way on is not lost to a box asked for while it closes";
    Opened();
    EXPECT_EQ(ui.text(kBox + "L_Msg"), u"during the close");
    EXPECT_EQ(Box()->WaitingCount(), 0u);
    EXPECT_TRUE(ui.tap(kBox + "B_Right"));
    Closed();
    EXPECT_EQ(calls, (Calls{"retry", "during"}));
}

TEST_F(UI_MsgBoxTest, AWayOnWhoseCallbackOpensItsOwnBoxKeepsTheOthersWaiting) {
    Box()->WayOn().ShowOneBtnMsg(u"retry?",
                                 [this](const IntArray&) {
                                     calls.push_back("retry");
                                     // Shown from inside the callback, this box goes ahead of
                                     // those already queued. A failed retry can therefore ask
                                     // again before anything else appears.
                                     Box()->WayOn().ShowOneBtnMsg(u"retry again?", Rec(calls, "again"), {});
                                 },
                                 {});
    Opened();
    Box()->WayOn().ShowOneBtnMsg(u"store", Rec(calls, "store"), {});
    Box()->ShowOneBtnMsg(u"plain", Rec(calls, "plain"), {});
    EXPECT_EQ(Box()->WaitingCount(), 2u) << "a plain box never pushes out a waiting way on";
    // PressButton answers the box without playing the closing: the callback has run and the next
    // box is in Shown() when it returns, so no steps are needed between these checks.
    EXPECT_TRUE(Box()->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(Box()->Shown().msgStr, u"retry again?");
    EXPECT_TRUE(Box()->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(Box()->Shown().msgStr, u"store");
    EXPECT_TRUE(Box()->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(Box()->Shown().msgStr, u"plain");
    EXPECT_TRUE(Box()->PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(calls, (Calls{"retry", "again", "store", "plain"}));
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
}

TEST_F(UI_MsgBoxTest, TheBackKeyRunsTheOneButtonAndNeverDropsAWayOn) {
    // One button: the box goes and its button's callback runs; a box waiting behind it opens then.
    Box()->WayOn().ShowOneBtnMsg(u"update the game", Rec(calls, "store"), {7});
    Box()->ShowOneBtnMsg(u"waiting", Rec(calls, "waiting"), {});
    Opened();
    Box()->EscBack();
    // Checked before any step: the callback runs inside EscBack itself, while the waiting box
    // opens with the step that follows.
    EXPECT_EQ(calls, (Calls{"store 7"}));
    t.step();
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(Box()->Shown().msgStr, u"waiting");
    Box()->EscBack();
    EXPECT_EQ(calls, (Calls{"store 7", "waiting"}));
    t.step();
    EXPECT_FALSE(UI_MsgBox::IsExist());

    // Two buttons: the box goes unanswered; with a way on it stays.
    Box()->ShowTwoBtnMsg(u"quit?", Rec(calls, "yes"), Rec(calls, "no"), true, {});
    Opened();
    Box()->EscBack();
    t.step();
    EXPECT_FALSE(UI_MsgBox::IsExist());
    Box()->WayOn().ShowTwoBtnMsg(u"reconnect?", Rec(calls, "retry"), Rec(calls, "leave"), true, {});
    Opened();
    // With two buttons the back key can't tell which answer is meant. The plain box above goes
    // without one, but this box has to be answered, so the key does nothing to it.
    Box()->EscBack();
    t.step(10);
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible());
    // The two calls are "store 7" and "waiting" from the first half; neither two-button box has
    // added one.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UI_MsgBoxTest, ClosingFromOutsideRunsNoCallback) {
    Box()->ShowOneBtnMsg(u"x", Rec(calls, "x"), {});
    Opened();
    // CloseMsg still plays the closing, so the test waits for it to end. ClearAllUI further down
    // removes the box at once, and the check there needs no step.
    Box()->CloseMsg();
    Closed();
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());

    Box()->ShowOneBtnMsg(u"y", Rec(calls, "y"), {});
    Opened();
    WidgetUtil::ClearAllUI();
    EXPECT_FALSE(UI_MsgBox::IsExist());
    // Gives a callback that was merely delayed time to show up before the list is checked for
    // being empty.
    t.step(10);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UI_MsgBoxTest, TheTitledBoxHidesThenCallsWithAnEmptyArray) {
    const std::string title = "UI Root (2D)/Camera/UI_MsgBoxTitle/UI_MsgBoxTitle/";
    UI_MsgBoxTitle* box = UI_MsgBoxTitle::Inst();
    box->ShowOneBtnMsg(u"Title", u"Body", [this](const IntArray& pra) {
        // Records the array size and the visibility at the time of the call. The expected "yes 0
        // visible=0" means this box is already hidden when its callback runs, unlike a message box
        // that stays open.
        calls.push_back("yes " + std::to_string(pra.size()) +
                        " visible=" + std::to_string(UI_MsgBoxTitle::ExistAndVisible()));
    });
    ASSERT_TRUE(t.stepUntil([box] { return box->IsLoaded(); }, 60));
    t.step(10);
    EXPECT_EQ(ui.text(title + "Top_Label"), u"Title");
    EXPECT_EQ(ui.text(title + "L_Msg"), u"Body");
    EXPECT_FALSE(ui.active(title + "B_Left"));
    EXPECT_FALSE(ui.active(title + "CharPic"));
    // A single button stands in the middle slot, as it does in the untitled box.
    EXPECT_EQ(ui.find(title + "B_Right")->transform().localPosition(),
              ui.find(title + "G_Pos_1")->transform().localPosition());
    EXPECT_TRUE(ui.tap(title + "B_Right"));
    EXPECT_TRUE(calls.empty());
    t.step(10);
    EXPECT_EQ(calls, (Calls{"yes 0 visible=0"}));

    // Two buttons in picture mode; the back key closes it unanswered.
    box->ShowCharPicTitleMsgBox(u"T", u"with a picture", 10001, Rec(calls, "yes"), Rec(calls, "no"));
    t.step(10);
    EXPECT_TRUE(ui.active(title + "CharPic"));
    EXPECT_FALSE(ui.active(title + "L_Msg"));
    EXPECT_EQ(ui.text(title + "CharPic/L_Msg"), u"with a picture");
    EXPECT_TRUE(ui.active(title + "B_Left"));
    box->EscBack();
    t.step();
    // The instance is gone after this step, so the check uses the static IsExist and the box
    // pointer must not be used any more.
    EXPECT_FALSE(UI_MsgBoxTitle::IsExist());
    // Still the one call from the first showing: the back key ran neither "yes" nor "no".
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
