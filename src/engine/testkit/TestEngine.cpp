/*
 * Builds an engine on fakes inside a temporary folder, drives it frame by frame and takes it down
 * again. The constructor shares the fakes with the config and keeps its own pointers to them, so a
 * test can steer what the engine uses. All stepping goes through step(), which settles, moves the
 * wall clock, runs the engine's frame and then tells the network and the input driver. The
 * stepUntil overloads check their condition between such frames.
 */
#include "engine/testkit/TestEngine.h"

#include "engine/core/Guid.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

namespace engine::testkit {

namespace {

std::string makeTempRoot() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "engine-test-XXXXXX").string();
    // mkdtemp writes over the X's in the buffer itself and creates the folder, so pattern holds
    // the real path afterwards. On failure the test is marked failed and a fixed name is returned,
    // which lets construction go on.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder under " << base.string();
        return (base / "engine-test").string();
    }
    return pattern;
}

}  // namespace

TestEngine::TestEngine(const std::function<void(EngineConfig&)>& configure) {
    root_ = makeTempRoot();
    persistent_ = root_ + "/persistent";
    temporary_ = root_ + "/temporary";
    data_ = root_ + "/data";
    for (const std::string* dir : {&persistent_, &temporary_, &data_}) io::createDirectories(*dir);

    wall_ = std::make_shared<FakeWallClock>();
    zone_ = std::make_shared<FakeTimeZone>();
    random_ = std::make_shared<Random>(0);
    log_ = std::make_shared<CaptureLog>();
    settings_ = std::make_shared<io::MemorySettings>();
    http_ = std::make_shared<FakeHttp>();
    net_ = std::make_shared<FakeNetwork>();

    EngineConfig config;
    config.projectSettingsFile.clear();
    config.wallClock = wall_;
    config.timeZone = zone_;
    config.engineRandom = random_;
    config.engineRandomSeed = 0;
    config.guidSource = std::make_shared<CounterGuidSource>();
    config.logSink = log_;
    config.workerPolicy = WorkerPolicy::Inline;
    config.paths = io::Paths(persistent_, temporary_, data_);
    config.settings = settings_;
    config.http = http_;
    config.sockets = net_;
    config.services = services_.services();
    config.screenWidth = 720;
    config.screenHeight = 1280;
    config.deviceId = "test-device";
    // Numbers of the fallback metric rule; a test of the font path, and one that captures frames to look at,
    // turns the client's font on.
    config.loadFont = false;
    // Must run after the defaults, so that its changes win, and before the config is moved into
    // the engine.
    if (configure) configure(config);
    engine_ = std::make_unique<Engine>(std::move(config));
    // The hooks hold `this` and reach engine_ and wall_ when called, so the device must not
    // outlive either.
    Device::Hooks hooks;
    hooks.deliverPlatformEvents = [this] { engine_->runPlatformEvents(); };
    hooks.advanceTime = [this](TimeSpan span) {
        wall_->advance(span);
        // Dividing by ten turns 100 ns ticks into microseconds: one second is 10'000'000 ticks and
        // 1'000'000 microseconds.
        engine_->addRealTimeWithoutFrames(span.ticks() / 10);
    };
    device_ = std::make_unique<Device>(engine_->device(), std::move(hooks));
    input_ = std::make_unique<InputDriver>(engine_->inputQueue());
}

TestEngine::~TestEngine() {
    // The input driver and the device were built on parts of the engine, so they go first. The
    // folder goes last, after the engine and the reset hooks are done; the error_code overload
    // keeps a failed removal from throwing out of the destructor.
    input_.reset();
    device_.reset();
    engine_.reset();
    runResetHooks();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TestEngine::settle() {
    if (!settle_) return;
    // Measured on the steady clock, since the fake wall clock does not move while waiting. When
    // the bound runs out the frame is stepped anyway.
    const auto deadline = std::chrono::steady_clock::now() + kSettleBound;
    while (!settle_() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

void TestEngine::step() {
    settle();
    wall_->onFrame(delta_);
    engine_->step(delta_, realDeltaSet_ ? realDelta_ : delta_);
    net_->onFrame();
    input_->onFrame();
}

void TestEngine::step(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void TestEngine::stepFor(double seconds) {
    // The negated comparison also turns away NaN, and a delta of zero would divide by zero below.
    if (!(seconds > 0.0) || delta_ <= 0) return;
    // Rounds up to whole frames; the 1e-9 keeps rounding noise from adding one. At 20'000
    // microseconds, 0.05 s is 2.5 and takes 3 frames, while 0.06 s takes 3 and not 4.
    const auto frames = static_cast<long long>(std::ceil(seconds * 1e6 / static_cast<double>(delta_) - 1e-9));
    for (long long i = 0; i < frames; ++i) step();
}

bool TestEngine::stepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (pred()) return true;
        step();
    }
    // Looks once more after the last frame. With maxFrames 0 the condition is still checked once,
    // and nothing is stepped.
    if (pred()) return true;
    ADD_FAILURE() << "condition still false after " << maxFrames << " frames";
    return false;
}

bool TestEngine::stepUntil(const std::function<bool()>& pred, int maxFrames, std::chrono::milliseconds wallTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + wallTimeout;
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (pred()) return true;
        // Comes after the condition, so one that holds wins even past the deadline. A long frame
        // can overrun the limit, as it is only read between frames.
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "condition still false after " << frame << " frames and " << wallTimeout.count() << " ms";
            return false;
        }
        step();
        std::this_thread::yield();
    }
    if (pred()) return true;
    ADD_FAILURE() << "condition still false after " << maxFrames << " frames";
    return false;
}

}  // namespace engine::testkit
