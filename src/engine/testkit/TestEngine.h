#pragma once

#include "engine/core/Random.h"
#include "engine/io/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/testkit/CaptureLog.h"
#include "engine/testkit/FakeHttp.h"
#include "engine/testkit/FakeNetwork.h"
#include "engine/testkit/FakeServices.h"
#include "engine/testkit/FakeWallClock.h"
#include "engine/testkit/InputDriver.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::testkit {

// An engine wired entirely to fakes, for one test: a fresh temporary root with persistent/, temporary/ and
// data/ (removed at the end), MemorySettings, a FakeWallClock at 2024-01-01 00:00 UTC with a FakeTimeZone of
// UTC+8, FakeHttp and FakeNetwork, recording fakes of the outside services, the Inline worker policy, engine
// random seed 0, a counter GUID source, a CaptureLog, a 720 x 1280 screen, no project-settings file and no font
// (labels follow the fallback metric rule; `loadFont` turns the client's font on).
// `configure` may replace any part before the engine is built; the accessors below keep returning the test
// engine's own fakes.
//
// At its end the engine is destroyed (objects' callbacks run), then the registered reset hooks run.
class TestEngine {
public:
    static constexpr std::int64_t kDefaultDelta = 20'000;

    explicit TestEngine(const std::function<void(EngineConfig&)>& configure = {});
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    Engine& engine() { return *engine_; }

    // One frame of the current delta (20 ms by default: one fixed step per frame). Before it the fake wall clock
    // sees the frame; after it the network and the input driver do.
    void step();
    void step(int frames);
    // Enough frames of the current delta to cover `seconds` of unscaled time.
    void stepFor(double seconds);
    // Steps until `pred` holds, checking it before each frame; fails the test (with the frame count) when it
    // still does not after maxFrames frames. Returns whether it held.
    bool stepUntil(const std::function<bool()>& pred, int maxFrames);
    // As above, also giving up after `wallTimeout` of real time; yields the processor between frames (for
    // workers and loopback peers), never sleeps.
    bool stepUntil(const std::function<bool()>& pred, int maxFrames, std::chrono::milliseconds wallTimeout);

    // Real peers on loopback answer on their own threads, and frames stepped faster than they answer would let
    // the game clock run out a reply wait that a person's client, at 50 frames a second, never would. With a
    // settle test set, each frame first yields until it holds (at most `kSettleBound` of real time, so a peer
    // that never settles fails the test by its own timeout instead of hanging it).
    void setSettle(std::function<bool()> settled) { settle_ = std::move(settled); }
    static constexpr std::chrono::milliseconds kSettleBound{3000};

    void setDelta(std::int64_t micros) { delta_ = micros; }
    // From now on every frame's real delta; by default it follows the delta.
    void setRealDelta(std::int64_t micros) {
        realDelta_ = micros;
        realDeltaSet_ = true;
    }
    std::int64_t delta() const { return delta_; }

    FakeWallClock& wall() { return *wall_; }
    FakeTimeZone& zone() { return *zone_; }
    Random& engineRandom() { return *random_; }
    CaptureLog& log() { return *log_; }
    io::MemorySettings& settings() { return *settings_; }
    FakeHttp& http() { return *http_; }
    FakeNetwork& net() { return *net_; }
    FakeServices& services() { return services_; }
    // The device as tests see it; background(duration) delivers a pause, moves the wall clock and real time on
    // with no frame, then delivers the resume.
    Device& device() { return *device_; }
    InputDriver& input() { return *input_; }

    const std::string& root() const { return root_; }
    const std::string& persistentDir() const { return persistent_; }
    const std::string& temporaryDir() const { return temporary_; }
    const std::string& dataDir() const { return data_; }

private:
    std::string root_;
    std::string persistent_;
    std::string temporary_;
    std::string data_;
    std::shared_ptr<FakeWallClock> wall_;
    std::shared_ptr<FakeTimeZone> zone_;
    std::shared_ptr<Random> random_;
    std::shared_ptr<CaptureLog> log_;
    std::shared_ptr<io::MemorySettings> settings_;
    std::shared_ptr<FakeHttp> http_;
    std::shared_ptr<FakeNetwork> net_;
    FakeServices services_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<InputDriver> input_;
    std::int64_t delta_ = kDefaultDelta;
    std::int64_t realDelta_ = kDefaultDelta;
    bool realDeltaSet_ = false;
    std::function<bool()> settle_;

    void settle();
};

}  // namespace engine::testkit
