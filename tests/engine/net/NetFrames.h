#pragma once

#include "engine/core/Log.h"
#include "engine/tasks/Scheduler.h"
#include "engine/time/FrameClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::net::testing {

// Steps a scheduler through frames as the engine does, capturing the log, for tests that need no engine.
struct NetFrames : LogSink {
    FrameClock clock;
    Scheduler scheduler{clock};
    std::vector<LogLine> logged;
    std::function<void()> onUpdate;

    NetFrames() { setLogSink(this); }
    ~NetFrames() override {
        scheduler.clear();
        setLogSink(nullptr);
    }
    void write(const LogLine& line) override { logged.push_back(line); }

    std::int64_t frame() const { return clock.frameCount(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.beginFrame(20'000, 20'000);
            while (clock.takeFixedStep()) scheduler.runFixedStepWaiters();
            if (onUpdate) onUpdate();
            scheduler.runRoutinePhase();
            scheduler.runEndOfFrame();
        }
    }

    // Steps until `done` holds, yielding between frames so that servers and workers get to run. False when it
    // never held within the frame budget and the wall-time bound.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 200'000,
                   std::chrono::seconds wallLimit = std::chrono::seconds(20)) {
        const auto giveUp = std::chrono::steady_clock::now() + wallLimit;
        for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < giveUp; ++i) {
            step();
            if (done()) return true;
            std::this_thread::yield();
        }
        return done();
    }

    bool loggedContaining(LogLevel level, std::string_view text) const {
        for (const LogLine& l : logged) {
            if (l.level == level && l.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// Yields until `done` holds, within an iteration count and a wall-time bound; for waits on other threads.
inline bool waitFor(const std::function<bool()>& done, int maxIterations = 50'000'000,
                    std::chrono::seconds wallLimit = std::chrono::seconds(20)) {
    const auto giveUp = std::chrono::steady_clock::now() + wallLimit;
    for (int i = 0; i < maxIterations; ++i) {
        if (done()) return true;
        if ((i & 1023) == 0 && std::chrono::steady_clock::now() >= giveUp) break;
        std::this_thread::yield();
    }
    return done();
}

}  // namespace engine::net::testing
