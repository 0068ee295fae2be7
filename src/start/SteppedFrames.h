#pragma once

#include <functional>

namespace engine {
class Engine;
}

// Headless frames of the target rate's fixed step, one after another, for unattended runs against local servers:
// the clock is stepped, never read, so a road takes the same frames on an idle machine and on a busy one.
// Before each frame the run waits until what that frame would read has come (a download in progress, the answer a
// request or a co-op wait awaits, a connection being made); a wait that lasts past a hang bound is given up for that
// request, and the game's own time-outs then run on the frames. While `awaitsOutside` says so (a tour's wait that
// outlasted its time-out on the frames' clock), a frame also waits for input on a connection: the servers' players
// keep the wall clock's pace. Returns the frames run.
int RunSteppedFrames(engine::Engine& engine, int maxFrames, const std::function<bool()>& awaitsOutside = {});

// Only a hung server is waited on this long: a local one answers in milliseconds even on a loaded machine. A tour's
// wait on the players of the local servers, which keep the wall clock's pace, lasts at least as long.
inline constexpr double kSteppedHangBoundSeconds = 10.0;
