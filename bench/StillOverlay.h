#pragma once

#include "ScreenEngine.h"
#include "StillFrames.h"
#include "data/GData.h"

#include <benchmark/benchmark.h>

// An overlay standing still over the screen below it, as the overlay benchmarks measure it: the store reset, the
// screen brought up, stepped until it is ready, the overlay added, and its still frames measured (StillFrames.h) with
// 360 more frames of damage tracked; then everything taken down again. Brings StillFrames.h with it, and so belongs
// to one source of a program.
namespace bench {

// The store reset, `show` run and the engine stepped until `ready` holds: false (and the run skipped, naming
// `what`) when it does not within 300 frames.
template <class Show, class Ready>
bool bringUp(engine::testkit::TestEngine& t, benchmark::State& state, Show&& show, Ready&& ready, const char* what) {
    GData::ResetStore();
    show();
    if (t.stepUntil(ready, 300)) return true;
    state.SkipWithError(what);
    return false;
}

// `close` run, three frames for it to go, the store reset.
template <class Close>
void takeDown(engine::testkit::TestEngine& t, Close&& close) {
    close();
    t.step(3);
    GData::ResetStore();
}

// A rendered engine, `open(t, state)` (false skips the run), the still frames measured, `close(t)`.
template <class Open, class Close>
void measureStillOverlay(benchmark::State& state, Open&& open, Close&& close) {
    ScreenEngine rig(true);
    if (!open(rig.t, state)) return;
    measureStillFrames(
        state, rig, [&] { rig.t.step(); }, 360);
    close(rig.t);
}

}  // namespace bench
