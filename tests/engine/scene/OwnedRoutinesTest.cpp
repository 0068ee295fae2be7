/*
 * Checks when a component's routines end: at once when its object goes inactive in the hierarchy,
 * at the flush when the component is destroyed, and not at all when it is merely disabled. An
 * endless routine counts its own steps, so a count that stands still means it has stopped. A
 * second runner outside the deactivated tree serves as the control.
 */
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Runner : Component {
    ENGINE_COMPONENT(Runner, Component);

public:
    int ticks = 0;
    // Each call starts one more endless routine on the same counter. The lambda is handed over
    // uncalled, because a coroutine lambda reads its captures from the closure object, which must
    // live as long as the routine.
    RoutineHandle loop() {
        return startRoutine([this]() -> Routine {
            for (;;) {
                ++ticks;
                co_await nextFrame();
            }
        });
    }
};

class OwnedRoutines : public ::testing::Test {
protected:
    testkit::TestEngine t;
};

TEST_F(OwnedRoutines, StopWhenTheObjectGoesInactiveOrTheOwnerIsDestroyedButNotWhenDisabled) {
    SceneObject* parent = scene::createObject("parent");
    SceneObject* child = scene::createObject("child", parent);
    SceneObject* elsewhere = scene::createObject("elsewhere");
    Runner* r = child->addComponent<Runner>();
    Runner* other = elsewhere->addComponent<Runner>();
    RoutineHandle h = r->loop();
    RoutineHandle otherLoop = other->loop();
    EXPECT_EQ(r->ticks, 1) << "the first step runs inside the start call";
    t.step(2);
    EXPECT_EQ(r->ticks, 3);

    r->setEnabled(false);
    t.step(2);
    EXPECT_EQ(r->ticks, 5) << "disabling the component does not stop its routines";
    EXPECT_FALSE(h.done());
    r->setEnabled(true);

    // Stopping happens inside this call, so the handle already reports it before another frame
    // runs.
    parent->setActive(false);  // an ancestor: the owner's object becomes inactive in the hierarchy
    EXPECT_TRUE(h.stopped());
    t.step(2);
    EXPECT_EQ(r->ticks, 5);
    parent->setActive(true);
    t.step();
    EXPECT_EQ(r->ticks, 5) << "a stopped routine stays stopped";
    // One step at the start plus seven frames (2 + 2 + 2 + 1) gives 8.
    EXPECT_EQ(other->ticks, 8) << "routines owned elsewhere keep running";

    // On an inactive object nothing starts.
    parent->setActive(false);
    // The handle is still usable and already done, and the counter stays at 5, because not even
    // the first step runs.
    RoutineHandle refused = r->loop();
    EXPECT_TRUE(refused.done());
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "(Runner) routine not started: object child is inactive"));
    parent->setActive(true);

    RoutineHandle again = r->loop();
    EXPECT_EQ(r->ticks, 6);
    scene::destroy(r);
    EXPECT_FALSE(again.done()) << "a deferred destroy stops them at the flush";
    t.step();
    EXPECT_TRUE(again.stopped());

    RoutineHandle last = other->loop();
    // This runner now owns two routines, the one from the beginning and the one just started, and
    // both must end.
    other->stopAllRoutines();
    EXPECT_TRUE(last.stopped());
    EXPECT_TRUE(otherLoop.stopped());
    EXPECT_EQ(t.engine().scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace engine
