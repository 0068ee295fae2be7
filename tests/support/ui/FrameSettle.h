#pragma once

#include "app/FrameTaskManager.h"
#include "engine/testkit/TestEngine.h"

// The screens' fixtures settle a step the same way: the frame tasks it started run to their end, then the widgets
// get a few frames to draw and tween.
namespace ui_test {

// Steps until no frame task runs, for at most maxFrames frames, then `after` frames more; false when the tasks did
// not end in time.
inline bool SettleFrameTasks(engine::testkit::TestEngine& t, int maxFrames, int after = 0) {
    const bool ended = t.stepUntil([] { return FrameTaskManager::FrameTaskCount() == 0; }, maxFrames);
    if (after > 0) t.step(after);
    return ended;
}

}  // namespace ui_test
