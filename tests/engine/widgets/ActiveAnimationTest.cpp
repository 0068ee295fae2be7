/*
 * Plays one sliding clip through ActiveAnimation and reads the panel's x position to see where it
 * stands. A play names a direction, what to do if the object is inactive, and whether to disable
 * it at the end, and returns the animation whose finished handlers the tests fill. Handlers belong
 * to one play and are replaced by the next.
 */
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/ActiveAnimation.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using Direction = ActiveAnimation::Direction;
using Enable = ActiveAnimation::EnableCondition;
using Disable = ActiveAnimation::DisableCondition;

// A one-second clip that moves x from 0 to 10, played in frames of a quarter second.
class ActiveAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The delta is in microseconds, so four steps cover the clip and each moves x by 2.5.
        t.setDelta(250'000);
        parent = scene::createObject("Menu");
        obj = scene::createObject("Panel", parent);
        player = obj->addComponent<anim::ClipPlayer>();
        std::string error;
        auto clip = anim::AnimationClip::parse(
            "Slide",
            R"({"format":"clip/1","length":1.0,"wrap":"once",)"
            R"("curves":[{"path":"","property":"transform.localPosition.x","keys":[[0,0],[1,10]]}]})",
            error);
        ASSERT_TRUE(clip) << error;
        player->addClip(AssetRef<anim::AnimationClip>::make("Slide", clip));
    }

    float x() const { return obj->transform().localPosition().x; }

    testkit::TestEngine t;
    SceneObject* parent = nullptr;
    SceneObject* obj = nullptr;
    anim::ClipPlayer* player = nullptr;
};

TEST_F(ActiveAnimationTest, PlaysToTheEndThenRunsItsFinishedHandlersOnceAndDisablesAsAsked) {
    int finished = 0;
    ActiveAnimation& a =
        ActiveAnimation::play(*player, "Slide", Direction::Forward, Enable::DoNothing, Disable::DisableAfterForward);
    // Added after play has returned, because a play clears the handlers of the one before.
    a.onFinished.add([&] { ++finished; });
    EXPECT_TRUE(a.isPlaying());
    t.step(3);
    EXPECT_FLOAT_EQ(x(), 7.5f);
    EXPECT_EQ(finished, 0);
    t.step();
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_EQ(finished, 1) << "seen in the frame the clip ends";
    EXPECT_FALSE(a.isPlaying());
    // The object is disabled in the same step in which the handlers ran.
    EXPECT_FALSE(obj->activeSelf());

    // Disabled, it plays nothing unless asked to enable first; then the reverse play does not disable.
    ActiveAnimation& again =
        ActiveAnimation::play(*player, "Slide", Direction::Reverse, Enable::DoNothing, Disable::DisableAfterForward);
    EXPECT_FALSE(again.isPlaying());
    // Turns the ancestor off as well, so that enabling the panel alone would not be enough to
    // play.
    parent->setActive(false);
    ActiveAnimation::play(*player, "Slide", Direction::Reverse, Enable::EnableThenPlay, Disable::DisableAfterForward)
        .onFinished.add([&] { ++finished; });
    EXPECT_TRUE(obj->activeInHierarchy()) << "the object and its ancestors";
    // The reverse play runs from the end of the clip back to 0 in four steps.
    t.step(4);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    // Two, not three: the handler of the first play did not run again.
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(obj->activeSelf());
}

TEST_F(ActiveAnimationTest, ToggleTurnsAroundWhereItIsAndEachPlayReplacesTheHandlers) {
    int first = 0;
    int second = 0;
    ActiveAnimation::play(*player, "Slide", Direction::Toggle, Enable::DoNothing, Disable::DoNotDisable)
        .onFinished.add([&] { ++first; });
    // The first toggle has nothing to turn around and plays forward, to 5 after half a second.
    t.step(2);
    EXPECT_FLOAT_EQ(x(), 5.0f);
    ActiveAnimation& a =
        ActiveAnimation::play(*player, "Slide", Direction::Toggle, Enable::DoNothing, Disable::DoNotDisable);
    a.onFinished.add([&] { ++second; });
    EXPECT_EQ(a.lastDirection(), Direction::Reverse);
    t.step();
    EXPECT_FLOAT_EQ(x(), 2.5f) << "back from where it was";
    // One more step reaches 0. The others check that the handler does not run again.
    t.step(3);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(obj->activeSelf());

    // A handler may start the next play; the object then stays as it is.
    ActiveAnimation& b =
        ActiveAnimation::play(*player, "Slide", Direction::Forward, Enable::DoNothing, Disable::DisableAfterForward);
    // Starting a play inside the handler replaces the one that just ended, so its request to
    // disable the object no longer applies.
    b.onFinished.add(
        [&] { ActiveAnimation::play(*player, "Slide", Direction::Reverse, Enable::DoNothing, Disable::DoNotDisable); });
    t.step(4);
    EXPECT_TRUE(obj->activeSelf());
    // b still names the running animation, because the second play uses the same ActiveAnimation
    // again.
    EXPECT_TRUE(b.isPlaying());
    // A clip name the player does not have still gives an animation back, one that is not playing.
    EXPECT_FALSE(ActiveAnimation::play(*player, "Missing", Direction::Forward, Enable::DoNothing, Disable::DoNotDisable)
                     .isPlaying());
}

}  // namespace
}  // namespace engine
