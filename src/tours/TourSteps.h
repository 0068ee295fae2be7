#pragma once

// What every unattended player shares: its voice in the log, the PNGs it writes into the run's captures folder, and
// the stop that ends the run as "stopped before". A tour taken one numbered step at a time also keeps its step and
// its settling count here.

#include "engine/core/Log.h"
#include "engine/render/Raster.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/UiPlayer.h"
#include "engine/widgets/UiReach.h"
#include "tours/UnattendedPlay.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace client::tour {

inline bool shown(engine::SceneObject* root, std::string_view path) {
    const engine::SceneObject* o = engine::widgets::findPath(path, root);
    return o && o->activeInHierarchy();
}

// Without a folder a run writes nothing.
inline void capture(const std::string& dir, std::string_view who, std::string_view name) {
    if (dir.empty()) return;
    const engine::render::Image* frame = engine::ctx().renderBackend().lastFrame();
    const std::string path = fmt::format("{}/{}.png", dir, name);
    if (frame && engine::render::writePng(*frame, path))
        engine::logf(engine::LogLevel::Info, "Main", "{}: {} written", who, path);
}

inline void stopRun(std::string_view who, std::string_view why) {
    UnattendedPlay::mStoppedBefore = true;
    engine::logf(engine::LogLevel::Error, "Main", "{}: stopped: {}", who, why);
    engine::ctx().requestQuit();
}

// Inherited beside the player's component; `who` and the captures folder must outlive it (a literal and the
// player's static folder).
class Steps {
protected:
    static constexpr int kDone = 1000;

    Steps(std::string_view who, const std::string& capturesDir) : who_(who), capturesDir_(capturesDir) {}

    // Whether this frame may take a step: the finger's own moves go first, and a wait past its time-out stops the run.
    bool mayStep(engine::widgets::UiPlayer& player, double timeoutSeconds) {
        player.onFrame();
        if (UnattendedPlay::mStoppedBefore || step_ == kDone) return false;
        if (!player.stuck().empty()) {
            stop(fmt::format("{} (waited {} s)", player.stuck(), timeoutSeconds));
            return false;
        }
        return !player.busy();
    }
    void capture(std::string_view name) const { tour::capture(capturesDir_, who_, name); }
    void stop(std::string_view why) {
        stopRun(who_, why);
        step_ = kDone;
    }
    void next(std::string_view what) {
        engine::logf(engine::LogLevel::Info, "Main", "{}: {}", who_, what);
        ++step_;
        settle_ = 0;
    }
    // A page change is let settle (the bars' slides, the icons' loads) before the next touch.
    bool settled(int frames = 20) { return ++settle_ >= frames; }

    int step_ = 0;
    int settle_ = 0;

private:
    std::string_view who_;
    const std::string& capturesDir_;
};

}  // namespace client::tour
