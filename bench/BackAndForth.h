#pragma once

#include "FrameAgainstFill.h"
#include "ObjectCount.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/ScrollView.h"

#include <benchmark/benchmark.h>

#include <cstddef>

// The drag of the list benchmarks: a step a frame, `stepsEachWay` frames one way and as many back, so that a measured
// drag never rests on an end of its list. Brings FrameAgainstFill.h with it, and so belongs to one source of a
// program.
namespace bench {

class BackAndForth {
public:
    BackAndForth(float step, int stepsEachWay) : mStep(step), mStepsEachWay(stepsEachWay) {}

    // The move of the next frame.
    float next() {
        const float move = mDone < mStepsEachWay ? mStep : -mStep;
        mDone = (mDone + 1) % roundTrip();
        return move;
    }

    int roundTrip() const { return 2 * mStepsEachWay; }

private:
    float mStep;
    int mStepsEachWay;
    int mDone = 0;
};

// Measures `view` dragged back and forth, `step` running the frame after each move. One round trip runs unmeasured
// first, so that every row on the way has been drawn once; with a `root`, the objects the measured frames added below
// it are counted (objects_made: a list that reuses its rows keeps it at 0).
template <class Step>
void measureDraggedList(benchmark::State& state, engine::ScrollView& view, BackAndForth drag, Step&& step,
                        const engine::SceneObject* root = nullptr) {
    const auto frame = [&] {
        view.moveRelative({0.0f, drag.next(), 0.0f});
        step();
    };
    for (int i = 0; i < drag.roundTrip(); ++i) frame();
    const std::size_t before = root ? objectsBelow(*root) : 0;
    measureFramesAgainstFill(state, frame);
    if (root) state.counters["objects_made"] = static_cast<double>(objectsBelow(*root)) - static_cast<double>(before);
}

}  // namespace bench
