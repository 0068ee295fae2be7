#pragma once

#include "engine/io/Paths.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/runtime/ProjectSettings.h"
#include "engine/time/FrameClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GuidSource;
class LogSink;
class RandomSource;
class Scheduler;
class TimeZone;
class WallClock;
class Workers;
class Input;
class InputQueue;
namespace anim {
class AnimationPhase;
}
namespace assets {
struct AssetState;
}
namespace device {
class Device;
}
namespace io {
class SettingsStore;
}
namespace render {
class Backend;
class ParticlePhase;
}  // namespace render
namespace net {
class HttpTransport;
class SocketFactory;
}  // namespace net
namespace scene {
class World;
}
namespace widgets {
class EventSystem;
}

// The engine: one per process at a time, reachable through engine::ctx() while it exists. One frame is one call
// of step(); the free accessors (clock(), scheduler(), random(), scene::world(), ...) go through it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    // Destroys every object at once (their onDisable/onDestroy run), then drops all routines and delayed calls.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `deltaMicros` game time and `realDeltaMicros` real time, in the frame order of the engine.
    void step(std::int64_t deltaMicros, std::int64_t realDeltaMicros);
    void step(std::int64_t deltaMicros) { step(deltaMicros, deltaMicros); }
    // Headless: up to `frames` frames of a fixed delta, fewer when a quit ends the loop. Returns the frames run.
    int runFrames(int frames, std::int64_t deltaMicros);
    // Real time: frames paced by the steady clock at the device's target frame rate until a quit (or maxFrames > 0
    // frames). Returns the frames run.
    int runRealtime(int maxFrames = 0);

    // Through the device (device::quit()): the current frame finishes; then onApplicationQuit goes to every
    // component, the settings are saved and the run loops stop.
    void requestQuit();
    bool quitRequested() const;
    // True once the quit has been carried out.
    bool stopped() const { return stopped_; }

    // The platform-events phase on its own: pause and focus notices (the settings are saved on a pause), the
    // outside services' callbacks and the plug-in messages by name (scene::find, then the method on every
    // component that has it, with the text; a missing receiver gives a warning). Step runs it as phase 3; the
    // test device calls it to deliver a trip to the background between frames.
    void runPlatformEvents();
    // Real time that passed without a frame (the app was in the background); the next frame's real delta
    // includes it.
    void addRealTimeWithoutFrames(std::int64_t micros);

    FrameClock& clock() { return clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    Workers& workers() { return *workers_; }
    scene::World& world() { return *world_; }
    anim::AnimationPhase& animation() { return *animation_; }
    render::ParticlePhase& particles() { return *particles_; }
    widgets::EventSystem& eventSystem() { return *eventSystem_; }
    assets::AssetState& assets() { return *assets_; }
    RandomSource& random() { return *random_; }
    GuidSource& guids() { return *guids_; }
    WallClock& wallClock() { return *wallClock_; }
    TimeZone& timeZone() { return *timeZone_; }
    io::SettingsStore& settings() { return *settings_; }
    device::Device& device() { return *device_; }
    Input& input() { return *input_; }
    InputQueue& inputQueue() { return *inputQueue_; }
    net::HttpTransport& http() { return *http_; }
    net::SocketFactory& sockets() { return *sockets_; }
    const std::shared_ptr<net::SocketFactory>& sharedSockets() const { return sockets_; }
    render::Backend& renderBackend() { return *renderBackend_; }
    const ProjectSettings& projectSettings() const { return project_; }
    const io::Paths& paths() const { return paths_; }

private:
    void init(EngineConfig config);
    void deliverMessage(const std::string& object, const std::string& method, const std::string& text);
    void quit();

    FrameClock clock_;
    ProjectSettings project_;
    io::Paths paths_;
    std::shared_ptr<LogSink> logSink_;
    std::shared_ptr<WallClock> wallClock_;
    std::shared_ptr<TimeZone> timeZone_;
    std::shared_ptr<RandomSource> random_;
    std::shared_ptr<GuidSource> guids_;
    std::shared_ptr<io::SettingsStore> settings_;
    std::shared_ptr<net::HttpTransport> http_;
    std::shared_ptr<net::SocketFactory> sockets_;
    std::shared_ptr<render::Backend> renderBackend_;
    std::unique_ptr<device::Device> device_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<InputQueue> inputQueue_;
    std::unique_ptr<Workers> workers_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<scene::World> world_;
    std::unique_ptr<anim::AnimationPhase> animation_;
    std::unique_ptr<render::ParticlePhase> particles_;
    std::unique_ptr<widgets::EventSystem> eventSystem_;
    // Torn down after the world, so that objects being destroyed can still reach their bundles.
    std::unique_ptr<assets::AssetState> assets_;
    std::int64_t pendingRealMicros_ = 0;
    bool stopped_ = false;
};

// The running engine; throws engine::Error when there is none.
Engine& ctx();
bool hasEngine();

// Hooks that reset game singletons and statics between tests. testkit::TestEngine runs them all when it ends,
// after its engine is gone; they stay registered, so they must be safe to run again.
using ResetHookId = std::uint64_t;
ResetHookId addResetHook(std::function<void()> hook);
void removeResetHook(ResetHookId id);
void runResetHooks();

}  // namespace engine
