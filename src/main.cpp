// The client program. For now it starts the engine, steps frames and exits cleanly on request;
// the start-up journey is added as its subsystems land.

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

volatile std::sig_atomic_t g_signalled = 0;

extern "C" void onSignal(int) { g_signalled = 1; }

}  // namespace

// Outside the anonymous namespace: the registration befriends functions of the class's own namespace.
namespace client {

// Turns an interrupt or termination signal into the engine's own quit, so the frame finishes and
// everything shuts down in order.
class QuitOnSignal : public engine::Component {
    ENGINE_COMPONENT(QuitOnSignal, engine::Component)
public:
    void update() override {
        if (g_signalled) engine::ctx().requestQuit();
    }
};

}  // namespace client

namespace {

struct Options {
    int frames = 0;
    std::optional<std::string> persistent;
    std::optional<std::string> temporary;
    std::optional<std::string> data;
    std::string projectSettings = "content/engine.json";
};

void printHelp() {
    std::puts(
        "usage: client [options]\n"
        "  --frames N            stop after N frames (default: run until interrupted)\n"
        "  --persistent DIR      folder of saves and settings (default: $XDG_DATA_HOME/card-client)\n"
        "  --temporary DIR       folder of the download cache (default: $TMPDIR/card-client)\n"
        "  --data DIR            folder of the shipped data (default: content)\n"
        "  --project FILE        engine project settings (default: content/engine.json)\n"
        "  --help                this text\n"
        "Ctrl-C ends the client cleanly.");
}

bool parseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            printHelp();
            std::exit(0);
        } else if (arg == "--frames") {
            const char* v = value();
            if (!v) return false;
            options.frames = std::atoi(v);
        } else if (arg == "--persistent" || arg == "--temporary" || arg == "--data" || arg == "--project") {
            const char* v = value();
            if (!v) return false;
            if (arg == "--persistent") options.persistent = v;
            if (arg == "--temporary") options.temporary = v;
            if (arg == "--data") options.data = v;
            if (arg == "--project") options.projectSettings = v;
        } else {
            std::fprintf(stderr, "client: unknown option %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseArgs(argc, argv, options)) {
        printHelp();
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    engine::EngineConfig config;
    config.projectSettingsFile = options.projectSettings;
    if (options.persistent || options.temporary || options.data) {
        engine::io::Paths defaults = engine::io::defaultPaths();
        config.paths =
            engine::io::Paths(options.persistent.value_or(defaults.persistent()),
                              options.temporary.value_or(defaults.temporary()), options.data.value_or(defaults.data()));
    }

    engine::Engine engine(std::move(config));
    engine::scene::createObject("Main")->addComponent<client::QuitOnSignal>();
    engine::log(engine::LogLevel::Info, "Main", "engine started");
    const int frames = engine.runRealtime(options.frames);
    engine::logf(engine::LogLevel::Info, "Main", "stopped after {} frames", frames);
    return 0;
}
