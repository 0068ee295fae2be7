// The tutorial overlay over a small screen of its own: widgets lifted above the mask by the depth rules and put
// back, touches beside a lifted widget taken by the mask, and a capture of the overlay to be looked at.
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_novice_overlay_test {

using engine::Panel;
using engine::SceneObject;

// Fixture that puts the real overlay over a throwaway screen. Tests add widgets with Button, start
// one data step with Step, then compare panel depths and orders, mask state or recorded clicks.
// The overlay is a singleton with static step state, so both ends of a test reset it.
class NoviceOverlayTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(1001);
        // Step data and the step function are statics that outlive a test, so they are cleared
        // before the overlay is created and shown.
        UI_NoviceTeaching::ResetState();
        UI_NoviceTeaching::Inst()->Show(true);
        Loaded<UI_NoviceTeaching>();
        // A fatal failure here makes gtest skip the test body, which would otherwise read widgets
        // the overlay has not loaded.
        ASSERT_TRUE(UI_NoviceTeaching::Inst()->mIsInitialized);
        ui = std::make_unique<engine::testkit::UiDriver>(t, &WidgetUtil::CameraFor2DUI()->object());
        screen = engine::scene::createObject("Screen", &WidgetUtil::CameraFor2DUI()->object());
        screen->setLayer(5);
        Panel* p = screen->addComponent<Panel>();
        // Depth 10 lies well below the mask's base of 205; the carrier and blocking tests rely on
        // the screen starting under the mask.
        p->setDepth(10);
    }
    void TearDown() override {
        // The overlay closes while the screens still stand; EndScreens comes last.
        UI_NoviceTeaching::CloseAndDestroy();
        UI_NoviceTeaching::ResetState();
        EndScreens();
    }

    // A button of the screen at (x, y): a sprite with a collider, on a panel of its own when depth is given.
    SceneObject* Button(SceneObject* parent, const char* name, float x, float y, int panelDepth = -1,
                        int panelOrder = 0) {
        SceneObject* b = engine::scene::createObject(name, parent);
        b->setLayer(5);
        b->transform().setLocalPosition({x, y, 0.0f});
        // Any negative depth means no panel, so the button is drawn by its parent's panel; 0 still
        // makes one.
        if (panelDepth >= 0) {
            Panel* p = b->addComponent<Panel>();
            p->setDepth(panelDepth);
            p->setSortingOrder(panelOrder);
        }
        auto* s = b->addComponent<engine::Sprite>();
        // The atlas is borrowed from the mask's own sprite, so Button works only once the overlay
        // has loaded, which SetUp checks.
        s->setAtlas(Overlay().mMask.mMaskAll->getComponent<engine::Sprite>()->atlas());
        s->setSpriteName("btn_yes");
        s->setSize(180, 64);
        s->setDepth(5);
        auto* c = b->addComponent<engine::BoxCollider>();
        // The collider matches the sprite's 180 by 64, so a tap lands exactly where the button is
        // drawn.
        c->size = {180.0f, 64.0f, 0.0f};
        // The handler keeps its own copy of the name and appends to the fixture's list, so clicks
        // holds the order of presses.
        engine::EventListener::get(*b).onClick += [this, n = std::string(name)](SceneObject*) { clicks.push_back(n); };
        return b;
    }

    // One data step of type 1 (only lifted widgets react) pointing at `targets`, started.
    void Step(std::uint8_t type, std::vector<std::u16string> targets, std::uint32_t talk = 0) {
        TNoviceTeachStep s;
        // The caller picks the type: the tests pass 1 for lifted widgets, 0 and 3 for talk that a
        // click confirms, and 2 for pictures, whose names then travel in the target slots.
        s.stepType = type;
        s.arrowType = 1;
        s.arrowPosX = 0;
        s.arrowPosY = -100;
        s.tifaPos = -400;
        // Equal start and end make the talk a single line.
        s.talkStartIdx = s.talkEndIdx = talk;
        // The record has five target slots; names beyond the fifth are dropped and unused slots
        // stay as constructed.
        for (std::size_t i = 0; i < targets.size() && i < 5; ++i) s.targetName[i] = targets[i];
        TNoviceTeachData d;
        d.id = 201;
        d.stepData.push_back(s);
        UI_NoviceTeaching::SetData(d);
        UI_NoviceTeaching::StartDataStep();
    }

    static UI_NoviceTeaching& Overlay() { return *UI_NoviceTeaching::Inst(); }

    std::unique_ptr<engine::testkit::UiDriver> ui;
    SceneObject* screen = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(NoviceOverlayTest, ThreeTargetsGetOneDepthEachAboveTheMaskAndTheResetGivesThemBack) {
    Panel* p1 = Button(screen, "B1", -200, 0, 11, 0)->getComponent<Panel>();
    Panel* p2 = Button(screen, "B2", 0, 0, 12, 1)->getComponent<Panel>();
    Panel* p3 = Button(screen, "B3", 200, 0, 13, 2)->getComponent<Panel>();
    // Five names yield three entries: the blank slot is passed over and does not end the list,
    // since B2 and B3 after it are still lifted.
    Step(1, {u"Screen/B1", u"", u"Screen/B2", u"Screen/B3", u"Screen/B1"});
    ASSERT_EQ(Overlay().mMask.mRestoreList.size(), 3u) << "the second B1 adds nothing";
    const Panel* panels[] = {p1, p2, p3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Depths follow target order, 205, 206 and 207, while the buttons' own orders 0, 1 and 2
        // give way to a shared 205, leaving depth to rank them.
        EXPECT_EQ(panels[i]->depth(), 205 + i);
        EXPECT_EQ(panels[i]->sortingOrder(), 205);
    }
    EXPECT_EQ(Overlay().mArrows.mAllArrowRoot->sortingOrder(), 230);

    Overlay().ResetMaskRect();
    EXPECT_TRUE(Overlay().mMask.mRestoreList.empty());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The loop index rebuilds what Button was given: B3 at index 2 returns to depth 13 and
        // order 2.
        EXPECT_EQ(panels[i]->depth(), 11 + i);
        EXPECT_EQ(panels[i]->sortingOrder(), i);
    }
}

// A widget with no panel of its own gets a carrier named after its parent; over a screen that already draws above
// the mask's base, the arrows and the talk box go above it too, and the reset brings all of them back.
TEST_F(NoviceOverlayTest, AWidgetWithoutPanelIsCarriedAndAHighScreenRaisesArrowsAndTalkBox) {
    SceneObject* high = engine::scene::createObject("High", &WidgetUtil::CameraFor2DUI()->object());
    high->setLayer(5);
    Panel* hp = high->addComponent<Panel>();
    hp->setDepth(210);
    hp->setSortingOrder(3);
    SceneObject* icon = Button(high, "Icon", 0, 200);
    // The second child gives the sibling check its meaning: an icon put back at the end of the
    // list would have index 1, not 0.
    Button(high, "Other", 0, -200);

    Step(1, {u"High/Icon"});
    ASSERT_EQ(Overlay().mMask.mRestoreList.size(), 1u);
    SceneObject* carrier = icon->parent();
    ASSERT_NE(carrier, high);
    EXPECT_EQ(carrier->name(), "High");
    EXPECT_EQ(carrier->parent(), high);
    EXPECT_EQ(carrier->transform().siblingIndex(), 0) << "it stands where the icon stood";
    const Panel* added = carrier->getComponent<Panel>();
    ASSERT_NE(added, nullptr);
    // The high screen's own values are added to the bases: order 205 + 3 = 208 and depth 205 + 210
    // = 415. The arrows rise by the same amounts, 230 + 3 and 230 + 210, and the talk box goes
    // from 231 to 234, staying one above them.
    EXPECT_EQ(added->sortingOrder(), 208);
    EXPECT_EQ(added->depth(), 415);
    EXPECT_EQ(Overlay().mArrows.mAllArrowRoot->sortingOrder(), 233);
    EXPECT_EQ(Overlay().mArrows.mAllArrowRoot->depth(), 440);
    EXPECT_EQ(Overlay().mTalkBox.mTalkBoxPanel->sortingOrder(), 234);

    Overlay().ResetMaskRect();
    EXPECT_EQ(icon->parent(), high);
    EXPECT_EQ(icon->transform().siblingIndex(), 0);
    EXPECT_EQ(Overlay().mArrows.mAllArrowRoot->sortingOrder(), 230);
    EXPECT_EQ(Overlay().mArrows.mAllArrowRoot->depth(), 230);
    EXPECT_EQ(Overlay().mTalkBox.mTalkBoxPanel->sortingOrder(), 231);
    // The count is taken after a frame has run: Icon and Other make 2, and a carrier left behind
    // would make 3.
    t.step();
    EXPECT_EQ(high->childCount(), 2) << "the carrier is gone";

    // Under a screen below the mask's base the carrier's panel starts at the base.
    SceneObject* low = Button(screen, "Low", 0, 0);
    Step(1, {u"Screen/Low"});
    ASSERT_EQ(Overlay().mMask.mRestoreList.size(), 1u);
    EXPECT_EQ(low->parent()->name(), "Screen");
    // The screen's depth of 10 is not added here: the result is 205, not 215, and the arrows keep
    // their 230.
    EXPECT_EQ(low->parent()->getComponent<Panel>()->depth(), 205);
    EXPECT_EQ(Overlay().mArrows.mAllArrowRoot->sortingOrder(), 230);
}

TEST_F(NoviceOverlayTest, ATargetThatNamesNothingOrWasDestroyedIsSkipped) {
    SceneObject* b1 = Button(screen, "B1", 0, 0, 11);
    // Only B1 is lifted: the unknown path is logged and skipped without stopping the names after
    // it, and the doubled slash adds no second entry.
    Step(1, {u"Screen/Nothing", u"Screen/B1", u"Screen//B1"});
    EXPECT_EQ(Overlay().mMask.mRestoreList.size(), 1u);
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "Screen/Nothing names nothing"));
    // The widget goes while the restore list still holds its entry, so the reset must cope with a
    // target that no longer exists and still empty the list.
    engine::scene::destroy(b1);
    t.step();
    Overlay().ResetMaskRect();
    EXPECT_TRUE(Overlay().mMask.mRestoreList.empty());
}

// The mask takes every touch beneath it; the lifted widget stays pressable, and after the reset the screen is its
// own again once the overlay hides.
TEST_F(NoviceOverlayTest, ATapBesideTheLiftedWidgetIsBlockedAndOneOnItTaken) {
    Button(screen, "B1", -200, 0, 11);
    // B2 starts one depth above B1, so what blocks it below is the mask and not its own place in
    // the screen.
    Button(screen, "B2", 200, 0, 12);
    Step(1, {u"Screen/B1"});
    t.step(2);
    engine::Vec2 beside;
    ASSERT_TRUE(ui->screenPoint("Screen/B2", beside));
    SceneObject* took = ui->receiverAt(beside.x, beside.y);
    ASSERT_NE(took, nullptr);
    // The receiver at B2's centre is the mask's object, found without pressing, so clicks stays
    // empty until B1 is tapped.
    EXPECT_EQ(took->name(), "Alpha");
    EXPECT_TRUE(ui->tap("Screen/B1"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"B1"}));

    // B2 takes its tap after HideAll alone; the test makes no separate ResetMaskRect call.
    Overlay().HideAll();
    t.step(2);
    EXPECT_TRUE(ui->tap("Screen/B2"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"B1", "B2"}));
}

TEST_F(NoviceOverlayTest, TheClickCatcherConfirmsTalkOnTypes0And3Only) {
    struct Case {
        std::uint8_t type;
        bool catcher;
        bool confirms;
    };
    for (const Case c : {Case{0, true, true}, Case{3, true, true}, Case{1, false, false}}) {
        SCOPED_TRACE(int(c.type));
        Step(c.type, {}, 5001);
        t.step(2);
        EXPECT_EQ(Overlay().mMask.mMaskClear->activeSelf(), c.catcher);
        // Type 3 is the one case here without the full mask, yet its click catcher is active and
        // still confirms.
        EXPECT_EQ(Overlay().mMask.mMaskAll->activeSelf(), c.type != 3);
        EXPECT_TRUE(Overlay().mTalkBox.mTalkBoxRoot->activeSelf());
        // A static can be used by the lambda without a capture, but its initializer runs only
        // once, so each case sets it back to 0.
        static int runs = 0;
        runs = 0;
        UI_NoviceTeaching::mNextStepFunction = [](const UI_NoviceTeaching::ValueList&) { ++runs; };
        // Calling the handler directly reaches it for type 1 too, where the catcher is inactive;
        // the handler itself must then leave the step function alone.
        Overlay().OnMaskClickEvent(nullptr);
        EXPECT_EQ(runs, c.confirms ? 1 : 0);
    }
}

TEST_F(NoviceOverlayTest, OnePictureMovesToPageZeroWithoutDividingByZero) {
    // The only picture sits in the third slot, so the count comes from filled slots and not from
    // the position of the last one.
    Step(2, {u"", u"", u"pic_a"});
    EXPECT_EQ(Overlay().mInfo.mCount, 1);
    EXPECT_TRUE(Overlay().mInfo.mInfoRoot->activeSelf());
    EXPECT_FALSE(Overlay().mInfo.mInfoLeftBtn->activeSelf());
    EXPECT_FALSE(Overlay().mInfo.mInfoRightBtn->activeSelf());
    // Called with no drag before it: with a count of 1 there is no second page to move to, and the
    // left button must stay hidden.
    Overlay().OnMoveEnd();
    EXPECT_FALSE(Overlay().mInfo.mInfoLeftBtn->activeSelf());

    Step(2, {u"pic_a", u"", u"pic_b"});
    EXPECT_EQ(Overlay().mInfo.mCount, 2);
    // The blank between the names makes no page: two pictures count as 2, the second texture waits
    // 600 to the right, and the fourth is off.
    EXPECT_EQ(Overlay().mInfo.mInfoTextureAy[1]->object().transform().localPosition().x, 600.0f);
    EXPECT_FALSE(Overlay().mInfo.mInfoTextureAy[3]->object().activeSelf());
    EXPECT_TRUE(Overlay().mInfo.mInfoRightBtn->activeSelf());
    // The first back press closes the pictures and reports it was used; the second finds nothing
    // open and returns false.
    EXPECT_TRUE(Overlay().EscBack());
    EXPECT_FALSE(Overlay().mInfo.mInfoRoot->activeSelf());
    EXPECT_FALSE(Overlay().EscBack());
}

TEST_F(NoviceOverlayTest, CaptureOfTheOverlayOverAScreen) {
    Button(screen, "B1", -160, 100, 11);
    Button(screen, "B2", 160, 100, 12);
    // The text goes into the table before the step starts, because the step refers to the talk by
    // this index.
    GData::mTextDataDic.insert_or_assign(5001,
                                         TDemoTextData{5001, engine::text::PooledText(u"Tap the button to go on."), 0});
    // B1 is lifted and B2 left under the mask, so one picture shows both states beside the arrow
    // and the talk box.
    Step(1, {u"Screen/B1"}, 5001);
    t.step(10);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "tutorial_overlay"));
}

}  // namespace ui_novice_overlay_test
