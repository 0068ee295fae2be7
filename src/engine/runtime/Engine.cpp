/*
 * Builds the one running engine from a config, drives its frames and tears it down in an order
 * that keeps callbacks working. Construction fills in a default for each outside service the
 * config leaves out, starts the module systems, and only then publishes the engine through
 * g_engine, which ctx() and the free accessors at the end read. Both run loops go through step(),
 * where queued input, platform events, updates, layout, drawing and destroys follow a fixed order.
 * A quit is only a flag on the device until the end of a step carries it out. Reset hooks live
 * outside the engine and work without one.
 */
#include "engine/runtime/Engine.h"

#include "engine/anim/AnimationPhase.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Error.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/devgui/Gui.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/Http.h"
#include "engine/net/Socket.h"
#include "engine/physics/Triggers.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/RenderPhase.h"
#include "engine/scene/World.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Worker.h"
#include "engine/text/Utf.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenSystem.h"
#include "engine/video/VideoBackend.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/UISystem.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kEngineSender = "Engine";
// Null while init() runs and again near the end of the destructor, so ctx() throws in both
// stretches; in between it points at the one live engine.
Engine* g_engine = nullptr;
// The running engine's draw-list builder (one engine per process), shared with the cameras' draw hook.
std::shared_ptr<runtime::FrameDrawer> g_frameDrawer;

// The id is what removeResetHook matches on, since std::function values can't be compared with
// each other.
struct ResetHook {
    ResetHookId id;
    std::function<void()> hook;
};
// A static inside a function is built on first call, so a hook can be registered from another
// file's static initialiser, whatever order the files are initialised in.
std::vector<ResetHook>& resetHooks() {
    static std::vector<ResetHook> hooks;
    return hooks;
}
// Counts up and is never handed back, so a removed hook's id can't come to mean a later hook. Ids
// start at 1, so 0 is not issued.
ResetHookId g_nextHookId = 1;

constexpr const char* kDeviceIdKey = "engine.deviceId";

// A stored id wins. Otherwise the next guid is drawn, stored and saved at once, so that the id
// doesn't depend on a later pause or quit to be written. The draw advances the engine's guid
// source, so with an injected source the first guid may already be spent when game code asks for
// one.
std::string storedDeviceId(io::SettingsStore& settings, GuidSource& guids) {
    std::string id = text::toUtf8(settings.getString(kDeviceIdKey));
    if (!id.empty()) return id;
    id = guids.next().toString();
    settings.setString(kDeviceIdKey, text::toUtf16(id));
    settings.save();
    return id;
}

}  // namespace

// The running-engine test stands before the try block on purpose: were it inside, a refused second
// engine would clear the log sink and paths of the first. If init() throws, the destructor doesn't
// run; the catch block undoes the global settings and the members built so far are released by the
// language.
Engine::Engine(EngineConfig config) {
    if (g_engine) throw Error("an engine is already running");
    try {
        init(std::move(config));
    } catch (...) {
        // The sink and the paths would outlive the parts they point into.
        setLogSink(nullptr);
        io::setPaths(io::Paths());
        throw;
    }
    g_engine = this;
}

// Order matters here: the log sink and paths come first because later steps use them, then the
// project settings, the services, and last the modules built on them. ctx() still throws
// throughout, so parts are handed what they need as arguments.
void Engine::init(EngineConfig config) {
    logSink_ = std::move(config.logSink);
    setLogSink(logSink_.get());

    paths_ = config.paths ? *config.paths : io::defaultPaths();
    io::setPaths(paths_);
    // An empty path means there is no such directory, so nothing is created for it.
    if (!paths_.persistent().empty()) io::createDirectories(paths_.persistent());
    if (!paths_.temporary().empty()) io::createDirectories(paths_.temporary());

    project_ =
        config.projectSettingsFile.empty() ? ProjectSettings() : ProjectSettings::load(config.projectSettingsFile);
    // Later sources win: the settings file, then the single config overrides, then adjustSettings,
    // which sees the merged result. With 50000 in the file and 20000 in the config, adjustSettings
    // is given 20000 and may still change it.
    if (config.fixedDeltaMicros) project_.fixedDeltaMicros = *config.fixedDeltaMicros;
    if (config.maxDeltaMicros) project_.maxDeltaMicros = *config.maxDeltaMicros;
    if (config.layerNames) project_.layerNames = *config.layerNames;
    if (config.designHeight) project_.designHeight = *config.designHeight;
    if (config.adjustSettings) config.adjustSettings(project_);
    // Set after adjustSettings, so layers 0 and 5 carry these names whatever the file or the
    // config said.
    project_.layerNames[0] = "Default";
    project_.layerNames[5] = "UI";
    if (config.loadFont) {
        std::shared_ptr<render::GlyphCache> font = render::GlyphCache::open(project_.fontFile);
        if (!font)
            logf(LogLevel::Warning, kEngineSender, "no font at {}; labels follow the fallback metric rule",
                 project_.fontFile);
        render::installFont(std::move(font));
    } else {
        render::installFont(nullptr);
    }
    clock_.setFixedDeltaMicros(project_.fixedDeltaMicros);
    clock_.setMaxDeltaMicros(project_.maxDeltaMicros);

    wallClock_ = config.wallClock ? std::move(config.wallClock) : std::make_shared<SystemWallClock>();
    timeZone_ = config.timeZone ? std::move(config.timeZone) : std::make_shared<SystemTimeZone>();
    // A supplied generator beats a supplied seed, and a supplied seed beats the clock.
    if (config.engineRandom) {
        random_ = std::move(config.engineRandom);
    } else {
        // Only the clock's seed is cut to its low 32 bits: ticks of 0x100000005 give seed 5. A
        // configured seed is used whole.
        const std::uint64_t seed = config.engineRandomSeed
                                       ? *config.engineRandomSeed
                                       : static_cast<std::uint64_t>(wallClock_->utcNow().ticks()) & 0xffffffffu;
        random_ = std::make_shared<Random>(seed);
    }
    guids_ = config.guidSource ? std::move(config.guidSource) : std::make_shared<RandomGuidSource>();
    // Settings given by the config come first, then a database in the persistent directory; with
    // no such directory they live in memory.
    if (config.settings) {
        settings_ = std::move(config.settings);
    } else if (!paths_.persistent().empty()) {
        settings_ = std::make_shared<io::SqliteSettings>(paths_.persistent() + "/settings.db");
    } else {
        settings_ = std::make_shared<io::MemorySettings>();
    }
    http_ = config.http ? std::move(config.http) : std::make_shared<net::CurlTransport>(clock_);
    sockets_ = config.sockets ? std::move(config.sockets) : std::make_shared<net::PosixSocketFactory>();
    renderBackend_ = config.renderBackend ? std::move(config.renderBackend) : std::make_shared<render::NullBackend>();
    device_ = std::make_unique<device::Device>(std::move(config.services));
    device_->setScreenSize(config.screenWidth, config.screenHeight);
    device_->takeScreenSizeChange();  // the starting size is no change
    device_->setTargetFrameRate(config.targetFrameRate);
    // Needs settings_ and guids_ already made. An id from the config is used without being stored,
    // and leaves both untouched.
    device_->setDeviceId(config.deviceId ? *config.deviceId : storedDeviceId(*settings_, *guids_));
    input_ = std::make_unique<Input>();
    inputQueue_ = std::make_unique<InputQueue>();
    workers_ = std::make_unique<Workers>(config.workerPolicy);
    scheduler_ = std::make_unique<Scheduler>(clock_);
    physics::startTriggers();
    audio::startAudio();
    render::startCameras();
    render::startRenderers();
    render::startOverlay();
    devgui::startGui();
    // Built over *renderBackend_ and shared with both camera hooks, so the backend has to exist
    // before this line and outlive the drawer.
    g_frameDrawer = std::make_shared<runtime::FrameDrawer>(*renderBackend_);
    render::cameras().setDrawHook(runtime::makeCameraDrawHook(g_frameDrawer));
    render::cameras().setAfterListHook(runtime::makeAfterListHook(g_frameDrawer));
    widgets::startSystem();
    world_ = std::make_unique<scene::World>(*scheduler_);
    world_->setLayerNames(project_.layerNames);
    animation_ = std::make_unique<anim::AnimationPhase>();
    particles_ = std::make_unique<render::ParticlePhase>();
    tween::startSystem(clock_);
    video::startBackend();
    eventSystem_ = std::make_unique<widgets::EventSystem>();
    eventSystem_->setThresholds(project_.dragThreshold, project_.clickThreshold, project_.longPressSeconds);
    assets_ = std::make_unique<assets::AssetState>();
}

// g_engine stays set through most of the teardown, because onDisable and onDestroy code reaches
// the engine through the free accessors.
Engine::~Engine() {
    // Objects go first, while routines, delayed calls and every accessor still work for their callbacks.
    world_->destroyAll();
    // Comes after destroyAll() so that work scheduled by the objects' last callbacks is dropped
    // too.
    scheduler_->clear();
    world_.reset();
    physics::stopTriggers();
    audio::stopAudio();
    // Tweens hold callables that may capture anything; they go without running.
    tween::stopSystem();
    video::stopBackend();
    widgets::stopSystem();
    render::stopCameras();
    render::stopRenderers();
    devgui::stopGui();
    render::stopOverlay();
    // The cameras were stopped above. The backend the drawer refers to is a member, released only
    // after this body ends.
    g_frameDrawer.reset();
    animation_.reset();
    particles_.reset();
    eventSystem_.reset();
    // The open bundles go once the objects that used them are gone.
    assets_.reset();
    workers_->shutdown();
    scheduler_.reset();
    device_->mainThreadQueue().clear();
    // From here the accessors throw. The remaining members, such as the device, input and
    // settings, are destroyed after this body with no engine reachable.
    g_engine = nullptr;
    render::installFont(nullptr);
    io::setPaths(io::Paths());
    setLogSink(nullptr);
}

// Does not test stopped_, so a direct caller can go on stepping after a quit; the run loops are
// what stop.
void Engine::step(std::int64_t deltaMicros, std::int64_t realDeltaMicros) {
    scene::World& w = *world_;
    Scheduler& s = *scheduler_;

    // 1. Begin frame: the clocks advance, audio advances (audio module), the queued input becomes this frame's.
    clock_.beginFrame(deltaMicros, realDeltaMicros + std::exchange(pendingRealMicros_, 0));
    // Audio follows unscaled time, in seconds: 16000 microseconds become 0.016.
    audio::system().advance(static_cast<double>(clock_.unscaledDeltaMicros()) / 1e6);
    // A false return only raises the quit request; the rest of this frame still runs and the
    // request is acted on at its end.
    if (!renderBackend_->pumpEvents(*inputQueue_)) device_->quit();
    input_->setMultiTouch(device_->multiTouch());
    input_->beginFrame(*inputQueue_, clock_.realTimeMicros());

    // 2. Start pass.
    w.runStartPass();

    // 3. Platform events.
    runPlatformEvents();

    // 4. Fixed steps.
    while (clock_.takeFixedStep()) {
        // The flag covers the update, the triggers and the waiters alike. The loop may run no
        // times, once or several times in a frame, and the flag is down again before each new step
        // is asked for.
        clock_.setInFixedStep(true);
        w.runFixedUpdate();
        // Physics: colliders, sweeps and trigger events.
        physics::triggers().step();
        s.runFixedStepWaiters();
        clock_.setInFixedStep(false);
    }

    // 5. UI events: the pointer event system.
    eventSystem_->run(*input_);

    // 6. Update.
    w.runUpdate();

    // 7. Routine phase: async operations, routines, delayed calls and timed destroys, sweep.
    s.runRoutinePhase();

    // 8. Tweens, in creation order.
    tween::system().run();

    // 9. Animation: animators and clip players by the scaled delta, clip events with them; particle systems
    // after them.
    animation_->run(clock_.delta());
    particles_->run(clock_.delta());

    // 10. Late update.
    w.runLateUpdate();

    // 11. Destroy flush 1.
    w.flushDestroys();

    // 12. Widget layout: anchors, grids and tables, panel membership, draw calls and render queues.
    widgets::system().layout();

    // 13. Render: cameras in depth order, each drawn by the backend, then onPostRender and onRenderObject.
    const bool drawing = renderBackend_->drawsFrames();
    // The answer is kept in `drawing` so that beginFrame and endFrame stay paired within the
    // frame. Cameras and overlay code run even when nothing is drawn.
    if (drawing) renderBackend_->beginFrame({device_->width(), device_->height(), clock_.frameCount()});
    g_frameDrawer->beginRender();
    render::cameras().renderAll();
    // The passes held for a camera's texture point into this frame's items: finished before the overlay's code runs.
    g_frameDrawer->endCameras();

    // 14. Overlay pass: its calls are painted over every camera, and the frame ends.
    render::overlay().beginPass();
    devgui::Gui& developerGui = devgui::gui();
    // The pass is open around runOverlay() and closed before drawOverlay().
    developerGui.beginPass(*input_, device_->width(), device_->height());
    w.runOverlay();
    developerGui.endPass();
    if (drawing) {
        g_frameDrawer->drawOverlay(device_->width(), device_->height());
        renderBackend_->endFrame();
    }

    // 15. End of frame.
    s.runEndOfFrame();

    // 16. Destroy flush 2, the pending scene load, a quit request.
    w.flushDestroys();
    // Follows the second flush, so objects marked for destruction this frame are gone before the
    // pending load is applied.
    w.applyPendingLoad();
    // The stopped_ test keeps the quit notices and the save to one time, even if further steps run
    // while the request still stands.
    if (device_->quitRequested() && !stopped_) quit();
    input_->endFrame();
}

// The frame in which the quit is carried out counts: asked for 10 with a quit in the third, it
// returns 3. Zero or a negative count runs nothing.
int Engine::runFrames(int frames, std::int64_t deltaMicros) {
    int run = 0;
    while (run < frames && !stopped_) {
        step(deltaMicros, deltaMicros);
        ++run;
    }
    return run;
}

// Each delta is the time between two frame starts, so it includes the sleep. The first is close to
// zero, as `last` is taken just before the loop.
int Engine::runRealtime(int maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int run = 0;
    while (!stopped_ && (maxFrames <= 0 || run < maxFrames)) {
        const auto frameStart = Clock::now();
        const auto delta = std::chrono::duration_cast<std::chrono::microseconds>(frameStart - last).count();
        last = frameStart;
        step(delta, delta);
        ++run;
        // Read every frame, so a changed rate applies at once; zero or less means no waiting. At
        // 60 the target is 16666 microseconds after the frame's start: a frame that took 5000
        // sleeps about 11666, and one that took 20000 doesn't sleep. Lost time isn't caught up,
        // since the next target counts from the next frame's own start.
        if (const int fps = device_->targetFrameRate(); fps > 0) {
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / fps));
        }
    }
    return run;
}

void Engine::requestQuit() { device_->quit(); }

bool Engine::quitRequested() const { return device_->quitRequested(); }

// Adds up until the next step takes the sum and zeroes it: 2000000 and 3000000 before a step of
// 16000 give a real delta of 5016000, while the game delta stays 16000. Zero and negative values
// are ignored.
void Engine::addRealTimeWithoutFrames(std::int64_t micros) {
    if (micros > 0) pendingRealMicros_ += micros;
}

void Engine::runPlatformEvents() {
    device_->drainPlatformEvents([this](const device::PlatformEvent& e) {
        if (e.kind == device::PlatformEvent::Kind::Pause) {
            world_->broadcastPause(e.value);
            // Saved after the broadcast, so values written by pause handlers are included. A
            // resume saves nothing.
            if (e.value) settings_->save();
        } else {
            world_->broadcastFocus(e.value);
        }
    });
    // The outside services' callbacks and the plug-in replies, in the order they were posted.
    if (!device_->mainThreadQueue().empty()) {
        device_->mainThreadQueue().drain(
            [this](const device::PluginMessage& m) { deliverMessage(m.object, m.method, m.text); });
    }
    // A screen-size change stays with the device until the widget root takes it (widgets module).
}

void Engine::deliverMessage(const std::string& object, const std::string& method, const std::string& text) {
    SceneObject* target = scene::find(object);
    if (!target) {
        logf(LogLevel::Warning, kEngineSender, "message {}: no active object {}", method, object);
        return;
    }
    // Receivers are gathered before the first call, because a called method may add or destroy
    // components and so disturb the list being walked.
    std::vector<Ref<Component>> receivers;
    for (Component* c : target->components()) {
        if (c->componentType().findMethod(method)) receivers.emplace_back(c);
    }
    if (receivers.empty()) {
        logf(LogLevel::Warning, kEngineSender, "message {}: no receiver on {}", method, object);
        return;
    }
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        // An earlier receiver's method may have destroyed this one; its reference then gives null.
        if (!c) continue;
        // The text is dropped for a method without a parameter, converted for a UTF-16 one, and
        // passed as it is for the rest.
        switch (c->componentType().findMethod(method)->param) {
            case ParamKind::None: invokeMethod(*c, method); break;
            case ParamKind::U16String: invokeMethod(*c, method, text::toUtf16(text)); break;
            default: invokeMethod(*c, method, text); break;
        }
    }
}

// The save comes after the broadcast so that what onApplicationQuit handlers write is kept.
void Engine::quit() {
    stopped_ = true;
    world_->broadcastQuit();
    settings_->save();
}

Engine& ctx() {
    if (!g_engine) throw Error("no engine is running");
    return *g_engine;
}

bool hasEngine() { return g_engine != nullptr; }

ResetHookId addResetHook(std::function<void()> hook) {
    const ResetHookId id = g_nextHookId++;
    resetHooks().push_back({id, std::move(hook)});
    return id;
}

// An id that is unknown or already removed does nothing.
void removeResetHook(ResetHookId id) {
    std::erase_if(resetHooks(), [id](const ResetHook& h) { return h.id == id; });
}

// Hooks run in the order they were added. Because of the copy, one removed during the run is still
// called, and one added waits for the next run. A hook that throws is logged and the rest go on.
void runResetHooks() {
    // A hook may register or remove hooks; run over a copy.
    const std::vector<ResetHook> hooks = resetHooks();
    for (const ResetHook& h : hooks) {
        // Calling an empty std::function would throw, so it is passed over without an error in the
        // log.
        if (!h.hook) continue;
        try {
            h.hook();
        } catch (const std::exception& e) {
            logf(LogLevel::Error, kEngineSender, "reset hook failed: {}", e.what());
        } catch (...) {
            log(LogLevel::Error, kEngineSender, "reset hook failed");
        }
    }
}

// The accessors declared by the modules, over the running engine.
FrameClock& clock() { return ctx().clock(); }
// Like the other accessors here, it looks the engine up on every call and throws when none is
// running, so a reference kept from it must not outlive that engine.
Scheduler& scheduler() { return ctx().scheduler(); }
Workers& workers() { return ctx().workers(); }
RandomSource& random() { return ctx().random(); }
Guid newGuid() { return ctx().guids().next(); }
WallClock& wallClock() { return ctx().wallClock(); }
TimeZone& timeZone() { return ctx().timeZone(); }

Input& input() { return ctx().input(); }
InputQueue& inputQueue() { return ctx().inputQueue(); }

namespace scene {
World& world() { return ctx().world(); }
}  // namespace scene

namespace anim {
AnimationPhase& animationPhase() { return ctx().animation(); }
}  // namespace anim

namespace render {
ParticlePhase& particlePhase() { return ctx().particles(); }
}  // namespace render

namespace widgets {
EventSystem& eventSystem() { return ctx().eventSystem(); }
}  // namespace widgets

namespace assets {
AssetState& assetState() { return ctx().assets(); }
}  // namespace assets

namespace device {
Device& device() { return ctx().device(); }
// Copies the three texts, so the caller's views need to last only for this call. Delivery waits
// until runPlatformEvents() drains the queue, and the object is looked up by name then, not now.
void postMessage(std::string_view object, std::string_view method, std::string_view text) {
    ctx().device().mainThreadQueue().postMessage({std::string(object), std::string(method), std::string(text)});
}
}  // namespace device

namespace net {
HttpTransport& httpTransport() { return ctx().http(); }
SocketFactory& socketFactory() { return ctx().sockets(); }
// Returns a share in the ownership, so a holder can keep the factory alive after the engine has
// gone, which the plain reference above doesn't allow.
std::shared_ptr<SocketFactory> sharedSocketFactory() { return ctx().sharedSockets(); }
}  // namespace net

}  // namespace engine
