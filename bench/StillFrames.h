#pragma once

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "TargetLines.h"
#include "engine/render/Damage.h"

#include <benchmark/benchmark.h>

#include <string>

// A screen standing still, measured the one way every screen benchmark measures it: its frames side by side with the
// plain fill (FrameAgainstFill.h), held to the same target everywhere: a still frame costs at most kStillRatio of a
// full redraw and allocates nothing once warm. Brings FrameAgainstFill.h with it, and so belongs to one source of a
// program.
namespace bench {

inline constexpr double kStillRatio = 0.05;

// Measures `frame` of the screen standing still. With damageFrames > 0, steps that many more frames afterwards,
// tracking damage, and keeps the share of the frame they redrew on average (damage_share) and the largest rectangle
// seen (largest_x0 … largest_y1): what a still frame still draws, which stillLine then reports.
template <class Frame>
void measureStillFrames(benchmark::State& state, ScreenEngine& rig, Frame&& frame, int damageFrames = 0) {
    measureFramesAgainstFill(state, frame);
    if (damageFrames <= 0) return;
    const FrameSize size;
    double area = 0.0;
    engine::render::PixelRect largest{};
    for (int i = 0; i < damageFrames; ++i) {
        frame();
        for (const engine::render::PixelRect& r : rig.capture->lastDamage()) {
            area += static_cast<double>(r.area());
            if (r.area() > largest.area()) largest = r;
        }
    }
    state.counters["damage_share"] =
        area / (static_cast<double>(size.width) * static_cast<double>(size.height) * damageFrames);
    state.counters["largest_x0"] = largest.x0;
    state.counters["largest_y0"] = largest.y0;
    state.counters["largest_x1"] = largest.x1;
    state.counters["largest_y1"] = largest.y1;
}

// The line of a still run of `what`: its ratio against kStillRatio and its allocations per frame against none, then
// what it redrew when the run tracked damage.
inline std::string stillLine(const Run& run, const std::string& what) {
    const double ratio = counter(run, "ratio");
    const double allocs = counter(run, "allocs_per_frame");
    std::string line = format(
        "%s standing still: ratio %.3f (target <= %g) %s; %.3g heap allocations per frame "
        "(target 0) %s",
        what.c_str(), ratio, kStillRatio, ratio <= kStillRatio ? "holds" : "MISSED", allocs,
        allocs == 0.0 ? "holds" : "MISSED");
    if (run.counters.contains("damage_share"))
        line += format("; %.3f of the frame redrawn a frame, largest (%.0f,%.0f)-(%.0f,%.0f)",
                       counter(run, "damage_share"), counter(run, "largest_x0"), counter(run, "largest_y0"),
                       counter(run, "largest_x1"), counter(run, "largest_y1"));
    return line;
}

}  // namespace bench
