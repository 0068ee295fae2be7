#pragma once

#include "engine/device/Services.h"
#include "engine/io/Paths.h"
#include "engine/runtime/ProjectSettings.h"
#include "engine/tasks/Worker.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class GuidSource;
class LogSink;
class RandomSource;
class TimeZone;
class WallClock;
namespace io {
class SettingsStore;
}
namespace net {
class HttpTransport;
class SocketFactory;
}  // namespace net
namespace render {
class Backend;
}

// Everything the engine takes from outside. A part left empty gets the real application's default; tests
// (testkit::TestEngine) fill every part with a fake.
struct EngineConfig {
#ifdef NDEBUG
    static constexpr int kDefaultTargetFrameRate = 45;
#else
    static constexpr int kDefaultTargetFrameRate = 60;
#endif

    // Overrides of the project settings (the file's values otherwise).
    std::optional<std::int64_t> fixedDeltaMicros;
    std::optional<std::int64_t> maxDeltaMicros;
    std::optional<std::array<std::string, ProjectSettings::kLayerCount>> layerNames;
    std::optional<float> designHeight;
    // Runs last on the loaded settings, for anything else (shader names, pointer thresholds, long-press time).
    std::function<void(ProjectSettings&)> adjustSettings;
    // The project-settings file; empty means none (all defaults, no log line).
    std::string projectSettingsFile = "content/engine.json";

    // Null: the operating system's clock and zone.
    std::shared_ptr<WallClock> wallClock;
    std::shared_ptr<TimeZone> timeZone;
    // The presentation generator (engine::random()); null: an engine::Random seeded with engineRandomSeed, or
    // without one with the low 32 bits of the wall clock's ticks.
    std::shared_ptr<RandomSource> engineRandom;
    std::optional<std::uint64_t> engineRandomSeed;
    // Null: version-4 GUIDs from the system's random device.
    std::shared_ptr<GuidSource> guidSource;
    // Null: stderr.
    std::shared_ptr<LogSink> logSink;
    WorkerPolicy workerPolicy = WorkerPolicy::Threaded;
    // Null: "content" for data, and persistent and temporary folders under the user's data and temp folders.
    std::optional<io::Paths> paths;
    // Null: an SQLite file in the persistent folder.
    std::shared_ptr<io::SettingsStore> settings;
    // Null: libcurl, and the system's sockets.
    std::shared_ptr<net::HttpTransport> http;
    std::shared_ptr<net::SocketFactory> sockets;
    // The outside services; empty pointers get the null implementations.
    device::Services services;
    // Null: a GUID made on the first run and kept in the settings store, so it survives restarts.
    std::optional<std::string> deviceId;

    // Whether labels are measured and drawn with the project settings' font; without it they follow the fallback
    // metric rule (tests that install no font).
    bool loadFont = true;

    // What draws the frames; null: the headless null backend (nothing is drawn, no draw lists are built).
    std::shared_ptr<render::Backend> renderBackend;

    int screenWidth = 720;
    int screenHeight = 1280;
    // Frames per second the real-time loop paces to; 0 runs as fast as possible.
    int targetFrameRate = kDefaultTargetFrameRate;
};

}  // namespace engine
