/*
 * Runs WeaponItem in a bare test engine, frame by frame, to pin down its lifetime, its jump arc
 * and the way moves replace each other. Make builds an item with a given lifetime, and the tests
 * then step the engine and read back position, height and sort order. The movement tests use a
 * lifetime of 5 s so that the item outlives its tweens.
 */
#include "battle/view/WeaponItem.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

namespace WeaponItemTest {

using engine::tween::Ease;

// Frames of 0.1 s, so half-seconds land on whole frames.
class WeaponItemTest : public ::testing::Test {
protected:
    WeaponItemTest() { t.setDelta(100000); }

    WeaponItem* Make(float timeOut) {
        engine::SceneObject* o = engine::scene::createObject("Weapon");
        auto* w = o->addComponent<WeaponItem>();
        w->mTimeOutTime = timeOut;
        w->mSyncOrderWithPos = true;
        return w;
    }

    engine::testkit::TestEngine t;
};

TEST_F(WeaponItemTest, ItsLifetimeEndsItAndAnUnsetOneEndsItInItsFirstFrame) {
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle.
    engine::Ref<WeaponItem> unset(Make(0.0f));
    engine::Ref<WeaponItem> timed(Make(0.5f));
    t.step();
    EXPECT_FALSE(unset) << "no lifetime set: gone in its first frame";
    EXPECT_TRUE(timed);
    t.step(3);
    EXPECT_TRUE(timed) << "0.4 s of 0.5 s";
    t.step();
    EXPECT_FALSE(timed);
}

TEST_F(WeaponItemTest, AJumpArcsAboveItsStartAndLandsWhenTheGroundMoveEnds) {
    WeaponItem* w = Make(5.0f);
    w->PositionLocal({0.0f, 0.0f, 0.0f});
    // The 50 is the height of the arc, reached at 0.5 s; the ground move covers half of its 100 by
    // then.
    w->JumpTo({{100.0f, 20.0f, 0.0f}, 1.0f}, 50.0f, Ease::Linear);
    t.step(5);
    EXPECT_NEAR(w->HeightLocal(), 50.0f, 1e-3f) << "the top after half the time";
    EXPECT_NEAR(w->Position2DLocal().x, 50.0f, 1e-3f) << "the ground move runs the whole second";
    t.step(5);
    EXPECT_NEAR(w->HeightLocal(), 0.0f, 1e-3f);
    EXPECT_NEAR(w->Position2DLocal().x, 100.0f, 1e-3f);
    EXPECT_NEAR(w->Position2DLocal().y, 20.0f, 1e-3f);
}

TEST_F(WeaponItemTest, ASecondMoveReplacesTheFirstWithoutFinishingItAndTheOrderFollowsTheGround) {
    WeaponItem* w = Make(5.0f);
    w->PositionLocal({0.0f, 0.0f, 0.0f});
    w->MoveTo({{100.0f, 0.0f, 30.0f}, 1.0f}, Ease::Linear, true);
    t.step(5);
    // At 0.5 s the item is at x 50 and height 15. One frame later the new move has taken a tenth
    // of the 50 back, giving 45, while the old height tween has reached 0.6 x 30 = 18.
    w->MoveTo({{0.0f, 1.0f, 0.0f}, 1.0f}, Ease::Linear, false);
    t.step();
    EXPECT_NEAR(w->Position2DLocal().x, 45.0f, 1e-3f) << "the first move never jumps to its end";
    EXPECT_NEAR(w->HeightLocal(), 18.0f, 1e-3f) << "a move without height leaves the running height tween alone";
    t.step(9);
    EXPECT_NEAR(w->Position2DLocal().x, 0.0f, 1e-3f);
    ASSERT_NE(w->SortGroup(), nullptr);
    EXPECT_EQ(w->SortGroup()->sortingOrder, w->CurrentSortOrder());
    EXPECT_EQ(w->CurrentSortOrder(), -10040) << "y 1 without a parent: -floor(1 x 40) - 10000";
}

}  // namespace WeaponItemTest
