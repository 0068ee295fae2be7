#include "UiFixture.h"

#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpringPanel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::uitest {
namespace {

// A vertical list of 100 rows of 400 x 60 in a 400 x 600 view: the content runs from y = 300 down to -5700.
class ScrollList : public UiTest {
protected:
    void SetUp() override {
        view = panel("View", 1);
        view->setClipping(Clipping::SoftClip);
        view->setClipRegion({0, 0, 400, 600});
        view->setClipSoftness({0, 0});
        sv = view->object().addComponent<ScrollView>();
        sv->onStoppedMoving = [this] { ++stops; };
        sv->onDragStarted = [this] { ++starts; };
        sv->onDragFinished = [this] { ++finishes; };
        content = object("Content", &view->object());
        for (int i = 0; i < 100; ++i) {
            SceneObject* row = box("Row" + std::to_string(i), content, {0, 270.0f - 60.0f * i, 0}, 400, 60);
            row->addComponent<DragScrollView>();
        }
        t.step();
    }

    float y() const { return view->transform().localPosition().y; }
    void expectMirrored() const {
        EXPECT_FLOAT_EQ(view->clipOffset().y, -y());
        EXPECT_FLOAT_EQ(view->clipOffset().x, 0.0f);
        EXPECT_FLOAT_EQ(view->transform().localPosition().x, 0.0f);
    }
    bool still() const { return !sv->isMoving() && !sv->isDragging(); }

    Panel* view = nullptr;
    ScrollView* sv = nullptr;
    SceneObject* content = nullptr;
    int stops = 0;
    int starts = 0;
    int finishes = 0;
};

TEST_F(ScrollList, DraggingMovesThePanelAndMirrorsTheClipOffsetThenMomentumCarriesOn) {
    t.input().press(screenOf(0, 100));
    t.input().moveTo(screenOf(0, 400), 10);
    t.step(12);
    EXPECT_FLOAT_EQ(y(), 300.0f) << "the content follows the finger one to one";
    expectMirrored();
    EXPECT_EQ(starts, 1);
    EXPECT_GT(sv->velocity().y, 1000.0f);

    t.input().release();
    t.step();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(stops, 0);
    ASSERT_TRUE(t.stepUntil([&] { return still(); }, 200));
    EXPECT_GT(y(), 350.0f) << "momentum carried the content on";
    EXPECT_LT(y(), 600.0f);
    expectMirrored();
    EXPECT_EQ(stops, 1);

    // Rows above the view are clipped away from touches; the row in the middle of the view is reached.
    EXPECT_EQ(ui.receiverAt(360, 640 + 320), nullptr);
    SceneObject* middle = ui.receiverAt(360, 640);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->parent(), content);
}

TEST_F(ScrollList, ContentPulledPastItsEndSpringsBackAndDragAmountsReachBothEnds) {
    // Pulled down from the top: the first step leaves the bounds, the rest move at half rate.
    t.input().drag(screenOf(0, 0), screenOf(0, -200), 4);
    t.step(5);
    EXPECT_FLOAT_EQ(y(), -50.0f - 25.0f * 3);
    expectMirrored();
    ASSERT_TRUE(t.stepUntil([&] { return still(); }, 200));
    EXPECT_FLOAT_EQ(y(), 0.0f) << "the restrict spring brought the top back to the view's top";
    expectMirrored();
    EXPECT_EQ(stops, 1);

    sv->setDragAmount(0, 1, false);
    EXPECT_FLOAT_EQ(y(), 5400.0f);
    expectMirrored();
    sv->setDragAmount(0, 0.5f, false);
    EXPECT_FLOAT_EQ(y(), 2700.0f);
    EXPECT_FLOAT_EQ(sv->dragAmount().y, 0.5f);
    sv->resetPosition();
    EXPECT_FLOAT_EQ(y(), 0.0f);

    // Wheel steps move toward the start and are held inside at once.
    sv->scroll(-3);
    EXPECT_FLOAT_EQ(y(), 300.0f);
    sv->scroll(5);
    EXPECT_FLOAT_EQ(y(), 0.0f);

    // Without momentum or spring a release puts the content back at once.
    sv->dragEffect = DragEffect::None;
    t.input().drag(screenOf(0, 0), screenOf(0, -100), 2);
    t.step(3);
    EXPECT_LT(y(), 0.0f);
    t.step();
    EXPECT_FLOAT_EQ(y(), 0.0f);
}

TEST_F(ScrollList, CentringSpringsTheNearestRowOntoTheViewCentre) {
    auto* centre = content->addComponent<CenterOnChild>();
    SceneObject* centred = nullptr;
    int finished = 0;
    centre->onCenter = [&](SceneObject* o) { centred = o; };
    centre->onFinished = [&] { ++finished; };
    t.step();

    // Dragged 1010 up, the view's centre lies at -1010 in the content, nearest to Row21 at -990.
    t.input().drag(screenOf(0, 0), screenOf(0, 1010), 10);
    t.step(12);
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->name(), "Row21");
    EXPECT_EQ(centre->centeredObject(), centred);
    ASSERT_TRUE(t.stepUntil([&] { return finished == 1; }, 300));
    const Vec3 inPanel = view->transform().inverseTransformPoint(centred->transform().position());
    EXPECT_NEAR(inPanel.y, view->finalClipRegion().y, 0.01f);
    expectMirrored();
    EXPECT_NEAR(y(), 990.0f, 0.01f) << "the centring replaced the momentum";

    // centerOn without a drag; a new spring replaces the old one.
    centre->centerOn(*content->child(50));
    t.step();
    centre->centerOn(*content->child(3));
    ASSERT_TRUE(t.stepUntil([&] { return finished == 2; }, 300));
    EXPECT_NEAR(view->transform().inverseTransformPoint(content->child(3)->transform().position()).y,
                view->finalClipRegion().y, 0.01f);
}

TEST_F(ScrollList, SpringPanelStepsOnRealTimeAndCancelsWithoutItsCallback) {
    int done = 0;
    int updates = 0;
    SpringPanel::begin(
        view->object(), {0, 100, 0}, 10.0f, [&] { ++done; }, [&] { ++updates; });
    t.step();
    EXPECT_NEAR(y(), 100.0f * (1.0f - std::exp(-10.0f * 0.02f)), 0.01f);
    expectMirrored();
    ASSERT_TRUE(t.stepUntil([&] { return done == 1; }, 300));
    EXPECT_FLOAT_EQ(y(), 100.0f);
    EXPECT_GT(updates, 5);
    SpringPanel::begin(view->object(), {0, 0, 0}, 10.0f, [&] { ++done; });
    t.step(3);
    SpringPanel::cancel(view->object());
    const float stoppedAt = y();
    t.step(20);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(y(), stoppedAt);
}

TEST_F(ScrollList, AScrollBarFollowsTheViewAndDrivesIt) {
    SceneObject* barObj = object("Bar", &view->object());
    Sprite* track = barObj->addComponent<Sprite>();
    track->setSize(20, 600);
    SceneObject* thumb = object("Thumb", barObj);
    Sprite* thumbSprite = thumb->addComponent<Sprite>();
    thumbSprite->setSize(20, 600);
    auto* bar = barObj->addComponent<ScrollBar>();
    bar->background = track;
    bar->foreground = thumbSprite;
    bar->fillDirection = ProgressDirection::TopToBottom;
    bar->scrollView = sv;
    sv->verticalScrollBar = bar;
    t.step();

    sv->updateScrollbars(true);
    EXPECT_FLOAT_EQ(bar->barSize(), 0.1f);
    EXPECT_EQ(thumbSprite->height(), 60);
    sv->setDragAmount(0, 1, true);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    bar->setValue(0.25f);
    EXPECT_FLOAT_EQ(y(), 5400.0f * 0.25f);
}

// A list refilled while its screen is hidden is sent back to its top then; hidden rows have no bounds, so the view
// moves when it shows, to where it was asked, from its bar or in code.
TEST_F(ScrollList, AViewAskedToMoveWhileHiddenMovesWhenItShows) {
    SceneObject* barObj = object("Bar", &view->object());
    barObj->addComponent<Sprite>()->setSize(20, 600);
    auto* bar = barObj->addComponent<ScrollBar>();
    bar->scrollView = sv;
    sv->verticalScrollBar = bar;
    sv->setDragAmount(0, 1, true);
    t.step();
    ASSERT_FLOAT_EQ(y(), 5400.0f);

    view->object().setActive(false);
    bar->setValue(0.0f);
    EXPECT_FLOAT_EQ(y(), 5400.0f) << "nothing moves while hidden";
    view->object().setActive(true);
    EXPECT_FLOAT_EQ(y(), 0.0f) << "the bar's top is the list's top once shown";
    expectMirrored();

    view->object().setActive(false);
    sv->setDragAmount(0, 0.5f, true);
    view->object().setActive(true);
    EXPECT_FLOAT_EQ(y(), 2700.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f) << "the bar follows the held move";
    view->object().setActive(false);
    view->object().setActive(true);
    EXPECT_FLOAT_EQ(y(), 2700.0f) << "a move is applied once";
}

}  // namespace
}  // namespace engine::uitest
