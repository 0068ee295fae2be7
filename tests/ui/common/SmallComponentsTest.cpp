/*
 * Drives six small UI components through a test engine and checks how they behave over time. Where
 * timing matters, a test either fixes the frame length and counts steps or steps for a span of
 * seconds, then reads the result from the scene objects. Touches are scripted first and played
 * back by the steps that follow, so the steps must outlast the script. Two helper structs build a
 * button and a clipped label; they create scene objects, so each test declares its engine before
 * them.
 */
#include "ui/common/Com_AutoClose.h"
#include "ui/common/Com_GridScrollList.h"
#include "ui/common/Com_LongClick.h"
#include "ui/common/Com_TalkObj.h"
#include "ui/common/Com_TextMove.h"
#include "ui/common/Com_TipFrameControl.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/WidgetColliders.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kUiLayer = 5;

engine::SceneObject* UiObject(const char* name, engine::SceneObject* parent) {
    engine::SceneObject* o = engine::scene::createObject(name, parent);
    o->setLayer(kUiLayer);
    return o;
}

// A 200 x 200 button at the centre of the 720 x 1280 test screen, with a long-click component and a click count.
struct LongClickButton {
    // Members initialise in declaration order, and button is parented to root, so root has to stay
    // above it.
    engine::SceneObject* root = engine::UIRoot::create();
    engine::SceneObject* button = UiObject("Button", root);
    Com_LongClick* longClick = nullptr;
    int clicks = 0;
    LongClickButton() {
        button->addComponent<engine::Sprite>()->setSize(200, 200);
        // Fitted after setSize because the collider takes its size from the widget. Touches at
        // (360, 640) then land on the button, which reaches 100 px to each side.
        engine::widgets::fitColliderToWidget(*button);
        longClick = button->addComponent<Com_LongClick>();
        // The handler keeps a pointer to this struct, so the struct must not be copied or moved
        // once built.
        engine::EventListener::get(*button).onClick = [this](engine::SceneObject*) { ++clicks; };
    }
};

// Frames of 30 ms keep every time test clear of a tie.
void Frames30(engine::testkit::TestEngine& t) {
    // Both deltas are in microseconds and set alike, so a timer counts the same frames whichever
    // of the two it reads.
    t.setDelta(30'000);
    t.setRealDelta(30'000);
}

// Plays four presses on one button. The counts are never reset, so an unchanged total is how a
// later block shows that nothing fired.
TEST(SmallComponentsTest, LongClickFiresOncePerHoldAndSwallowsTheClick) {
    engine::testkit::TestEngine t;
    Frames30(t);
    LongClickButton b;
    int longs = 0;
    b.longClick->onLongClick = [&](engine::SceneObject* o) {
        EXPECT_EQ(o, b.button);
        ++longs;
    };

    t.input().press(360, 640);
    t.input().hold(6);  // 0.18 s
    t.input().release();
    t.step(10);
    EXPECT_EQ(longs, 0);
    EXPECT_EQ(b.clicks, 1);
    EXPECT_FALSE(b.longClick->mCheckSuccess());

    t.input().press(360, 640);
    t.input().hold(12);  // 0.36 s
    t.input().release();
    t.step(20);
    EXPECT_EQ(longs, 1);
    // The flag outlives the release: it is still set here and drops back with the next press that
    // does not become a long one.
    EXPECT_TRUE(b.longClick->mCheckSuccess());
    EXPECT_EQ(b.clicks, 1) << "the long press makes no click";

    // A move of more than ErrorValue (10 px) breaks the hold; 30 px is still a click for the toolkit.
    t.input().press(360, 640);
    t.input().hold(2);
    // The pointer ends 30 px from the centre, inside the button's 100 px half width, so the
    // release still clicks. The twelve held frames that follow were enough for a long press in the
    // block above and must not fire one here.
    t.input().moveTo(390, 640);
    t.input().hold(12);
    t.input().release();
    t.step(25);
    EXPECT_EQ(longs, 1);
    EXPECT_FALSE(b.longClick->mCheckSuccess());
    EXPECT_EQ(b.clicks, 2);

    // Disabled, presses do not count.
    b.longClick->IsEnable(false);
    t.input().press(360, 640);
    t.input().hold(12);
    t.input().release();
    t.step(20);
    EXPECT_EQ(longs, 1);
}

TEST(SmallComponentsTest, LongClickAccessorAddsOneComponentAndReturnsItAfterwards) {
    engine::testkit::TestEngine t;
    engine::SceneObject* root = engine::UIRoot::create();
    engine::SceneObject* plain = UiObject("Plain", root);
    // This object has no sprite or collider. The first call adds the component and the second has
    // to find that same one, or handlers set through the first pointer would sit on a different
    // component.
    Com_LongClick* first = G_EventLongClick::Get(*plain);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(G_EventLongClick::Get(*plain), first);
    EXPECT_EQ(plain->getComponents<Com_LongClick>().size(), 1u);

    LongClickButton b;  // already carries one
    EXPECT_EQ(G_EventLongClick::Get(*b.button), b.longClick);
}

TEST(SmallComponentsTest, LongClickRepeatsAfterOneSecondThenEveryTenthNumberingItsCalls) {
    engine::testkit::TestEngine t;
    Frames30(t);
    LongClickButton b;
    std::vector<std::pair<int, int>> calls;  // count, frame
    int frame = 0;
    // frame is captured by reference and is the counter of the stepping loop, so a call records
    // the frame in which it came.
    b.longClick->onLongClick_Continued = [&](engine::SceneObject*, int count) { calls.emplace_back(count, frame); };

    // The second round checks that a new press starts afresh: the numbering goes back to 1 and the
    // wait is a full second again.
    for (int round = 0; round < 2; ++round) {
        calls.clear();
        t.input().press(360, 640);
        // With 0.03 s frames a tenth of a second is first passed after four frames, so calls come
        // at 34, 38 and 42. The next would be due at frame 46, and the hold ends before it.
        t.input().hold(45);
        t.input().release();
        for (frame = 0; frame < 50; ++frame) t.step();
        ASSERT_EQ(calls.size(), 3u) << "round " << round;
        // The press lands in frame 0: 1.02 s is the first frame past one second, then every 0.12 s.
        EXPECT_EQ(calls[0], std::make_pair(1, 34));
        EXPECT_EQ(calls[1], std::make_pair(2, 38));
        EXPECT_EQ(calls[2], std::make_pair(3, 42));
    }
    EXPECT_EQ(b.clicks, 0);
}

TEST(SmallComponentsTest, AutoCloseHidesItsObjectWhenTheTimeIsUpUnlessCancelled) {
    engine::testkit::TestEngine t;
    t.setDelta(250'000);
    engine::SceneObject* bar = engine::scene::createObject("HpBar");
    engine::SceneObject* kept = engine::scene::createObject("Kept");
    bar->addComponent<Com_AutoClose>()->Set_CloseTime(3);
    Com_AutoClose* cancel = kept->addComponent<Com_AutoClose>();
    cancel->Set_CloseTime(3);
    // Twelve steps of 0.25 s use up the 3 s exactly, but the object is hidden by the thirteenth.
    // The other timer is cancelled in that last gap.
    t.step(12);
    EXPECT_TRUE(bar->activeSelf()) << "3 s subtracted, not yet seen";
    cancel->Set_CancelCloseTime();
    t.step();
    EXPECT_FALSE(bar->activeSelf());
    t.step(20);
    EXPECT_TRUE(kept->activeSelf());
}

TEST(SmallComponentsTest, TalkBubbleLivesItsTimeThenShrinksAwayAndGoes) {
    engine::testkit::TestEngine t;
    t.setDelta(250'000);
    // The Ref does not keep the bubble alive: it reads null once the object is destroyed, where a
    // plain pointer would dangle.
    engine::Ref<engine::SceneObject> bubble(engine::scene::createObject("Bubble"));
    bubble->addComponent<Com_TalkObj>();
    t.step(5);
    EXPECT_EQ(bubble->transform().localScale().x, 1.0f);
    t.step();
    EXPECT_LT(bubble->transform().localScale().x, 1.0f) << "1.5 s: shrinking";
    t.step();
    EXPECT_TRUE(bubble.get() == nullptr) << "gone after half a second";
}

// A label of font size 20 under a panel clipping 100 units: six characters' room.
struct TextLine {
    engine::SceneObject* panelObj = engine::scene::createObject("Clip");
    engine::SceneObject* labelObj = engine::scene::createObject("Text", panelObj);
    engine::Label* label = labelObj->addComponent<engine::Label>();
    Com_TextMove* move = nullptr;
    TextLine() {
        auto* panel = panelObj->addComponent<engine::Panel>();
        panel->setClipping(engine::Clipping::SoftClip);
        panel->setClipRegion({0, 0, 100, 40});
        label->setOverflow(engine::Overflow::ResizeFreely);
        label->setFontSize(20);
        // x = 5 is the place where the text must rest and to which it must come back after a
        // round.
        labelObj->transform().setLocalPosition({5, 0, 0});
        move = labelObj->addComponent<Com_TextMove>();
    }
};

TEST(SmallComponentsTest, TextMoveScrollsOnlyTextTooLongForItsPanelAfterItsPause) {
    engine::testkit::TestEngine t;
    TextLine line;
    t.step();
    line.move->SetText(u"AB");
    t.stepFor(3.0);
    EXPECT_FALSE(line.move->mTextRun);
    EXPECT_EQ(line.labelObj->transform().localPosition().x, 5.0f);

    line.move->SetText(u"ABCDEFGHIJKL");
    EXPECT_TRUE(line.move->mTextRun);
    t.stepFor(1.9);
    EXPECT_EQ(line.labelObj->transform().localPosition().x, 5.0f) << "the 2 second pause";
    t.stepFor(0.5);
    // This is 2.4 s after SetText, about 0.4 s into the scroll. The lower bound is 5 - 52.5 =
    // -47.5, so a jump or a much faster scroll fails.
    const float x = line.labelObj->transform().localPosition().x;
    EXPECT_LT(x, 5.0f);
    EXPECT_GT(x, 5.0f - 105.0f * 0.5f);

    // Off to the left, back in from the right fast, and a pause at the start again.
    auto x_ = [&] { return line.labelObj->transform().localPosition().x; };
    // Scrolling left takes x below 5, so a value above 5 means the text has come round to the
    // right side. The frame limit makes a text that never returns fail the test instead of hanging
    // it.
    bool reentered = false;
    for (int i = 0; i < 1000 && !reentered; ++i) {
        t.step();
        reentered = x_() > 5.0f;
    }
    EXPECT_TRUE(reentered);
    bool back = false;
    for (int i = 0; i < 100 && !back; ++i) {
        t.step();
        // The exact comparison needs the component to put the text right on 5; a fast move that
        // overshot it would not match.
        back = x_() == 5.0f;
    }
    EXPECT_TRUE(back);
    t.stepFor(1.5);
    EXPECT_EQ(x_(), 5.0f);
}

TEST(SmallComponentsTest, GridScrollListSnapsToTheNearestRowWithinItsRows) {
    engine::testkit::TestEngine t;
    engine::SceneObject* view = UiObject("View", engine::UIRoot::create());
    auto* panel = view->addComponent<engine::Panel>();
    panel->setClipping(engine::Clipping::SoftClip);
    panel->setClipRegion({0, 0, 200, 180});
    engine::SceneObject* listObj = UiObject("List", view);
    engine::SceneObject* templ = UiObject("Template", listObj);
    templ->addComponent<engine::Label>();
    auto* list = listObj->addComponent<Com_GridScrollList>();
    // The template child has to exist before this call, which hides it and leaves the list without
    // rows.
    list->Initialize();
    EXPECT_FALSE(templ->activeSelf());
    EXPECT_EQ(list->SelectedIndex(), -1) << "no rows";

    list->SetData({u"one", u"two", u"three"});
    ASSERT_EQ(list->mContentObjectList.size(), 3u);
    EXPECT_EQ(list->mContentObjectList[2]->text(), u"three");
    EXPECT_EQ(list->mContentObjectList[2]->transform().localPosition().y, -120.0f);
    EXPECT_EQ(list->mContentObjectList[1]->object().name(), "1");

    // Rows are 60 apart and the result is held to rows 0 to 2. 150 is 2.5 rows and stops at the
    // last, 120; 89 is 1.48 rows and goes to row 1; 30 is exactly half and rounds up, 29 goes back
    // to 0; -40 is held at 0.
    const std::vector<std::pair<float, float>> snaps = {{150, 120}, {89, 60}, {-40, 0}, {30, 60}, {29, 0}};
    for (auto [h, at] : snaps) {
        list->SnapTo(h, true);
        EXPECT_EQ(listObj->transform().localPosition().y, at) << h;
        EXPECT_EQ(list->SelectedIndex(), static_cast<int>(at / 60)) << h;
    }
    list->SelectedIndex(1);
    EXPECT_EQ(listObj->transform().localPosition().y, 60.0f);

    // Released away from a row, it glides there and stops on it.
    listObj->transform().setLocalPosition({0, 100, 0});
    // From 100 the nearest row is at 120, and the first frame covers 2 of the 20 units. The later
    // check is exact, so the glide must land on the row and clear the flag, not just come close.
    list->isDoLerp = true;
    t.step();
    EXPECT_NEAR(listObj->transform().localPosition().y, 102.0f, 1e-4f);
    t.step(60);
    EXPECT_EQ(listObj->transform().localPosition().y, 120.0f);
    EXPECT_FALSE(list->isDoLerp);

    // Fewer rows hide the rest.
    list->SetData({u"solo"});
    // Surplus rows stay in the list as inactive objects, so its size does not tell how many rows
    // show. An index past the data, 4 here, is held to the last row, 0.
    EXPECT_FALSE(list->mContentObjectList[1]->object().activeSelf());
    list->SelectedIndex(4);
    EXPECT_EQ(list->SelectedIndex(), 0);
}

TEST(SmallComponentsTest, TipFrameShowsItsTextsAndItsButtonCloses) {
    engine::testkit::TestEngine t;
    engine::SceneObject* frame = engine::scene::createObject("Tip");
    engine::scene::createObject("Title", frame)->addComponent<engine::Label>();
    engine::scene::createObject("Content", frame)->addComponent<engine::Label>();
    engine::SceneObject* yes = engine::scene::createObject("YesButton", frame);
    auto* tip = frame->addComponent<Com_TipFrameControl>();
    tip->SetData(u"Hello");
    EXPECT_EQ(tip->_Title->text(), u"Tip");
    EXPECT_EQ(tip->_Content->text(), u"Hello");
    engine::widgets::eventSystem().simulateClick(*yes);
    EXPECT_FALSE(frame->activeSelf());

    // The first click left the frame hidden; without this the last check would pass even if the
    // second click closed nothing.
    frame->setActive(true);
    engine::SceneObject* finished = nullptr;
    tip->onFinish = [&](engine::SceneObject* o) { finished = o; };
    EXPECT_EQ(tip->SetData(u"T", u"C", false), tip);
    engine::widgets::eventSystem().simulateClick(*yes);
    EXPECT_EQ(finished, frame);
    EXPECT_FALSE(frame->activeSelf());
}

}  // namespace
