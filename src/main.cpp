// The client program: starts the engine with the start-up driver on the scene object "Main" and runs frames
// until it is asked to quit.

#include "start/Main.h"
#include "app/Secrets.h"
#include "data/GData.h"
#include "data/GRandomSeed.h"
#include "engine/audio/AudioSystem.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/Http.h"
#include "engine/render/Raster.h"
#include "engine/render/WindowFit.h"
#include "engine/render/sdl/SdlAudio.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/UiPlayer.h"
#include "platform/CashFlowDataManager.h"
#if GAME_LOCAL_STORE
#include "platform/CashFlowLocalStore.h"
#endif
#include "res/RMSGlobal.h"
#include "rules/GFunction.h"
#include "start/SteppedFrames.h"
#if GAME_TOURS
#include "tours/Flow.h"
#include "tours/TourRunner.h"
#endif
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/system/UI_Login.h"
#ifndef NDEBUG
#include "tools/DevScene.h"
#endif

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

volatile std::sig_atomic_t g_signalled = 0;
bool g_reachedLogin = false;
bool g_reachedHome = false;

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

// For scripted checks: quits once the login screen is on the glass, its layout loaded and its title faded in, so
// that a screenshot of the last frame shows it.
class QuitOnLogin : public engine::Component {
    ENGINE_COMPONENT(QuitOnLogin, engine::Component)
public:
    void update() override {
        if (g_reachedLogin || !UI_Login::ExistAndVisible()) return;
        const UI_Login* login = UI_Login::Inst();
        if (!login->IsLoaded() || !login->IsShowLogoOK) return;
        g_reachedLogin = true;
        engine::log(engine::LogLevel::Info, "Main", "login screen open: quitting");
        engine::ctx().requestQuit();
    }
};

// For scripted checks: quits once the home page frame is up with both bars and the home has settled (its set-up
// ended, the room's figure drawn and its greeting typed, the day's bulletin closed), so that a screenshot shows them; a
// home that does not settle within five seconds of its frame quits all the same.
class QuitOnHome : public engine::Component {
    ENGINE_COMPONENT(QuitOnHome, engine::Component)
public:
    static constexpr double kSettleSeconds = 5.0;

    void update() override {
        if (g_reachedHome || !UI_MainBottom::ExistAndVisible() || !UI_MainTop::ExistAndVisible()) return;
        // The page change has run once the home page's screen was asked for and the frame is idle again.
        if (!UI_Home::ExistAndVisible()) return;
        if (UI_MainBottom::NowLvAPage().Page != EPage::HOME || !UI_MainBottom::Inst()->isEventAnimeDone()) return;
        const double now = engine::ctx().clock().unscaledTime();
        if (frameUpAt_ < 0.0) frameUpAt_ = now;
        // The day's bulletin, which comes over the home of a player past the tutorial, is the guest's way in to
        // close first.
        const bool bulletinDue = !GData::mIsNovice && GData::NeedShowBulletin;
        const bool settled = UI_Home::Inst()->Settled() && !bulletinDue;
        if (!settled && now - frameUpAt_ < kSettleSeconds) return;
        g_reachedHome = true;
        engine::log(engine::LogLevel::Info, "Main",
                    settled ? "home page open: quitting" : "home page open, not settled in time: quitting");
        engine::ctx().requestQuit();
    }

private:
    double frameUpAt_ = -1.0;
};

// For scripted runs of debug builds: answers the pre-start's data-server chooser with the list's first entry,
// pressing its button as a person would.
class ChooseFirstDataServer : public engine::Component {
    ENGINE_COMPONENT(ChooseFirstDataServer, engine::Component)
public:
    void update() override {
        player_.onFrame();
        if (player_.busy() || !UI_MsgBox::ExistAndVisible()) return;
        UI_MsgBox* box = UI_MsgBox::Inst();
        if (!box->IsLoaded() || !box->Shown().msgStr.starts_with(u"選擇DataServer")) return;
        const char* button =
            box->Shown().buttonCount == 1 ? "UI_MsgBox/TweenParent/B_Right" : "UI_MsgBox/TweenParent/B_Left";
        if (player_.tap(button, &box->object()))
            engine::log(engine::LogLevel::Info, "Main", "data-server chooser: first entry");
    }

private:
    engine::widgets::UiPlayer player_{engine::inputQueue()};
};

}  // namespace client

namespace {

struct Options {
    int frames = 0;
    std::optional<std::string> persistent;
    std::optional<std::string> temporary;
    std::optional<std::string> data;
    std::string projectSettings = "content/engine.json";
    std::string config;
    std::string dataServerList;
    bool exitOnLogin = false;
    bool exitOnHome = false;
    bool guest = false;
    std::string captures;
    std::string tour;
    std::string tourInput = "queue";
    bool chooseFirstDataServer = false;
    bool headless = false;
    bool window = false;
    bool unpaced = false;
    bool mute = false;
    bool showDamage = false;
    std::string screenshot;
    engine::render::WindowRequest windowRequest;
    std::optional<std::string> devScene;
    std::optional<std::uint32_t> seed;
};

void printHelp(std::FILE* out) {
    std::fputs(
        "usage: client [options]\n"
        "  --frames N                  stop after N frames (default: run until interrupted)\n"
        "  --persistent DIR            folder of saves, settings and downloads (default:\n"
        "                              $XDG_DATA_HOME/card-client)\n"
        "  --temporary DIR             folder of the temporary cache (default: $TMPDIR/card-client)\n"
        "  --data DIR                  folder of the shipped data (default: content)\n"
        "  --project FILE              engine project settings (default: content/engine.json)\n"
        "  --config FILE               the client's configuration (default: client.json in the data folder,\n"
        "                              when it is there)\n"
        "  --data-server-list URL      address of the data-server list, an http(s) address ending in \"/\"\n"
        "                              (default: the one in the shipped DataServerIP.txt)\n"
        "  --exit-on-login             quit as soon as the login screen has opened; the exit code is 3 when\n"
        "                              the client stopped before reaching it\n"
        "  --exit-on-home              log in as a new guest (as --guest) and quit once the home page is up,\n"
        "                              its figure drawn and greeting typed (at most 5 s after its frame); the\n"
        "                              exit code is 3 when the client stopped before it\n"
        "  --guest                     play a new player's way in by itself, through the pointer and the\n"
        "                              keyboard: tap the title, read the rules, log in as a guest and type\n"
        "                              the character's name; the exit code is 3 when a widget it needs does\n"
        "                              not become pressable\n"
#if GAME_TOURS
        "  --captures DIR              with --tour or --play-NAME: write the flow's captures as PNGs, by the names\n"
        "                              of its capture steps\n"
        "  --tour NAME|FILE            play the tour tours/NAME.flow (or the flow file at FILE) through the\n"
        "                              input, with the options its header names; --play-NAME plays\n"
        "                              tours/NAME.flow too (--play-first-stage story stage 1, --play-rounds\n"
        "                              then a series of its rounds, --play-map-stage the sample map stage\n"
        "                              across its board); the exit code is 3 when it stopped before its end\n"
        "  --tour-input queue|x11      the tour's touches, wheel and keys through the engine's input queue (the\n"
        "                              default) or as real X input to the client's own window (XTest)\n"
#endif
        "  --exhibition-wheel          open the exhibition prize wheel, which runs on the device alone, in\n"
        "                              place of the login\n"
        "  --choose-first-data-server  debug builds: answer the data-server chooser with the list's first\n"
        "                              entry\n"
        "  --dev-scene NAME            debug builds: start the developer scene NAME (fatal-skill,\n"
        "                              live2d-touch, chat-routine, particles, colliders) in place of the\n"
        "                              game; an unknown name lists the scenes and starts the game\n"
        "  --window                    show the frames in a window (the default when a display is there)\n"
        "  --headless                  open no window\n"
        "  --unpaced                   headless: frames of the frame rate's step one after another, each once\n"
        "                              what it reads has come (a download, a server's answer awaited), so that a\n"
        "                              long tour takes the same frames on any machine; a window keeps its pace\n"
        "  --window-scale F            the window at F times the 720x1280 canvas (default: as tall as about\n"
        "                              85% of the display's usable height)\n"
        "  --window-size WxH           the window at W by H pixels; the canvas is letterboxed in it\n"
        "  --screenshot FILE           write the frame shown when the run ends as a PNG\n"
        "  --show-damage               tint what each frame draws again (the rest is kept from the frame\n"
        "                              before), in the window and the screenshot\n"
        "  --seed N                    the seed of the game rules' rolls (default: from the clock), so that two\n"
        "                              runs from one seed roll their battles alike\n"
        "  --mute                      no sound (with a window, sound plays through the default audio device)\n"
        "  --help                      this text\n"
        "Ctrl-C or closing the window ends the client cleanly; losing the display ends it with exit code 5.\n",
        out);
}

}  // namespace

namespace client {

// The configuration's "http": {"trust_file": PATH} names the certificates HTTPS peers are checked against (a local
// run's own billing server); without it the system's store is used. A named file that is missing stops the run.
bool applyTrustFile(const std::string& configPath, engine::net::HttpTransport& http) {
    if (configPath.empty()) return true;
    const std::optional<std::string> text = engine::io::readText(configPath);
    const auto json = text ? engine::codec::parseJson(*text) : std::nullopt;
    if (!json || !json->is_object()) return true;  // the key loader has already said what is wrong with it
    const auto section = json->find("http");
    if (section == json->end() || !section->is_object()) return true;
    const auto file = section->find("trust_file");
    if (file == section->end()) return true;
    if (!file->is_string() || !engine::io::exists(file->get<std::string>())) {
        engine::log(engine::LogLevel::Error, "Main", "http.trust_file is not a readable file");
        return false;
    }
    auto* curl = dynamic_cast<engine::net::CurlTransport*>(&http);
    if (curl != nullptr) curl->setTrustFile(file->get<std::string>());
    engine::logf(engine::LogLevel::Info, "Main", "HTTPS peers checked against {}", file->get<std::string>());
    return true;
}

}  // namespace client

namespace {

bool isHttpAddress(std::string_view url) {
    return (url.starts_with("http://") || url.starts_with("https://")) && url.find_first_of(" \t\r\n") == url.npos;
}

bool parseSeed(const char* text, std::optional<std::uint32_t>& seed) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || *text == '-' || value > 0xFFFFFFFFull) return false;
    seed = static_cast<std::uint32_t>(value);
    return true;
}

bool parseFrames(const char* text, int& frames) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1'000'000'000) return false;
    frames = static_cast<int>(value);
    return true;
}

#if GAME_TOURS
// A name is a flow of the tours folder; anything with a slash or the flow ending is a file.
std::string tourFile(std::string_view tour) {
    if (tour.find('/') != std::string_view::npos || tour.ends_with(".flow")) return std::string(tour);
    return fmt::format("{}/{}.flow", GAME_TOURS_DIR, tour);
}
#endif

bool parseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            printHelp(stdout);
            std::exit(0);
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--unpaced") {
            options.unpaced = true;
        } else if (arg == "--show-damage") {
            options.showDamage = true;
        } else if (arg == "--exit-on-login") {
            options.exitOnLogin = true;
        } else if (arg == "--exhibition-wheel") {
            Main::mOpenExhibitionWheel = true;
#if GAME_TOURS
        } else if (arg == "--exit-on-home") {
            options.exitOnHome = true;
            options.guest = true;
        } else if (arg.starts_with("--play-") && engine::io::exists(tourFile(arg.substr(7)))) {
            options.tour = std::string(arg.substr(7));
        } else if (arg == "--tour" || arg == "--tour-input") {
            const char* v = value();
            if (!v) {
                std::fprintf(stderr, "client: %s needs a value\n", argv[i]);
                return false;
            }
            if (arg == "--tour-input" && std::string_view(v) != "queue" && std::string_view(v) != "x11") {
                std::fprintf(stderr, "client: --tour-input takes queue or x11, not %s\n", v);
                return false;
            }
            (arg == "--tour" ? options.tour : options.tourInput) = v;
        } else if (arg == "--guest") {
            options.guest = true;
#endif
        } else if (arg == "--choose-first-data-server") {
            options.chooseFirstDataServer = true;
        } else if (arg == "--headless" || arg == "--window") {
            if ((arg == "--headless" && options.window) || (arg == "--window" && options.headless)) {
                std::fprintf(stderr, "client: --headless and --window exclude each other\n");
                return false;
            }
            (arg == "--headless" ? options.headless : options.window) = true;
        } else if (arg == "--frames" || arg == "--persistent" || arg == "--temporary" || arg == "--data" ||
                   arg == "--project" || arg == "--config" || arg == "--data-server-list" || arg == "--screenshot" ||
                   arg == "--window-scale" || arg == "--window-size" || arg == "--captures" || arg == "--dev-scene" ||
                   arg == "--seed") {
            const char* v = value();
            if (!v) {
                std::fprintf(stderr, "client: %s needs a value\n", argv[i]);
                return false;
            }
            if (arg == "--frames" && !parseFrames(v, options.frames)) {
                std::fprintf(stderr, "client: --frames takes a count, not %s\n", v);
                return false;
            }
            if (arg == "--data-server-list" && !isHttpAddress(v)) {
                std::fprintf(stderr, "client: --data-server-list takes an http(s) address, not %s\n", v);
                return false;
            }
            if (arg == "--seed" && !parseSeed(v, options.seed)) {
                std::fprintf(stderr, "client: --seed takes a number from 0 to 4294967295, not %s\n", v);
                return false;
            }
            if (arg == "--window-scale") {
                const std::optional<float> scale = engine::render::parseWindowScale(v);
                if (!scale) {
                    std::fprintf(stderr, "client: --window-scale takes a factor above 0 and up to 8, not %s\n", v);
                    return false;
                }
                options.windowRequest.scale = *scale;
            }
            if (arg == "--window-size") {
                const std::optional<engine::render::WindowSize> size = engine::render::parseWindowSize(v);
                if (!size) {
                    std::fprintf(stderr, "client: --window-size takes WIDTHxHEIGHT in pixels, not %s\n", v);
                    return false;
                }
                options.windowRequest.size = *size;
            }
            if (arg == "--persistent") options.persistent = v;
            if (arg == "--temporary") options.temporary = v;
            if (arg == "--data") options.data = v;
            if (arg == "--project") options.projectSettings = v;
            if (arg == "--config") options.config = v;
            if (arg == "--data-server-list") options.dataServerList = v;
            if (arg == "--screenshot") options.screenshot = v;
            if (arg == "--captures") options.captures = v;
            if (arg == "--dev-scene") options.devScene = v;
        } else {
            std::fprintf(stderr, "client: unknown option %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

// The tour to play, read with the options its header names, and the guest's way in before it.
struct TourPlan {
#if GAME_TOURS
    std::shared_ptr<const tours::Flow> flow;
#endif
    // Only the guest's way in is played, and the client goes on once it is in.
    bool wayInOnly = false;
};

// Returns false with the reason written when a flow or the options it names do not read.
bool readTours(Options& options, TourPlan& plan) {
#if GAME_TOURS
    // The tour's header names the options its road needs, read as if given after the command line's.
    if (!options.tour.empty()) {
        tours::FlowError error;
        std::optional<tours::Flow> flow = tours::readFlowFile(tourFile(options.tour), error);
        if (!flow) {
            std::fprintf(stderr, "client: %s\n", error.formatted().c_str());
            return false;
        }
        std::vector<std::string> words{"client"};
        words.insert(words.end(), flow->header.client.begin(), flow->header.client.end());
        std::vector<char*> args;
        for (std::string& w : words) args.push_back(w.data());
        if (!parseArgs(static_cast<int>(args.size()), args.data(), options)) {
            std::fprintf(stderr, "client: the options of %s do not read\n", flow->file.c_str());
            return false;
        }
        plan.flow = std::make_shared<const tours::Flow>(std::move(*flow));
    }
    // The guest's way in is a flow too: played before the tour's own steps, or alone, leaving the client going.
    if (options.guest) {
        tours::FlowError error;
        std::optional<tours::Flow> wayIn = tours::readFlowFile(tourFile("guest"), error);
        if (!wayIn) {
            std::fprintf(stderr, "client: %s\n", error.formatted().c_str());
            return false;
        }
        if (plan.flow) {
            plan.flow = std::make_shared<const tours::Flow>(tours::after(*wayIn, *plan.flow));
        } else {
            plan.flow = std::make_shared<const tours::Flow>(std::move(*wayIn));
            plan.wayInOnly = true;
        }
    }
#else
    (void)options;
    (void)plan;
#endif
    return true;
}

// A window when asked for, or when a display is there and no headless run was asked for; a capture in memory when
// only the last frame is wanted. Returns false when the window asked for cannot open.
bool chooseBackend(const Options& options, engine::EngineConfig& config) {
    std::shared_ptr<engine::render::Backend> backend;
    if (options.window || (!options.headless && engine::render::SdlWindow::displayAvailable())) {
        std::string error;
        backend = engine::render::SdlWindow::open("Card Client", config.screenWidth, config.screenHeight, &error,
                                                  options.windowRequest);
        if (!backend) {
            if (options.window) {
                std::fprintf(stderr, "client: cannot open a window: %s\n", error.c_str());
                return false;
            }
            std::fprintf(stderr, "client: no window (%s); running headless\n", error.c_str());
        }
    }
    if (!backend && (!options.screenshot.empty() || !options.captures.empty()))
        backend = std::make_shared<engine::render::CaptureBackend>();
    if (auto* capture = dynamic_cast<engine::render::CaptureBackend*>(backend.get())) {
        capture->setShowDamage(options.showDamage);
        // Only the frames written are looked at: the others are not drawn. The damage tint needs every frame drawn.
        capture->setDrawnWhenRead(!options.showDamage);
    }
    config.renderBackend = std::move(backend);
    // Stepped frames wait on what comes in, never on the clock, so the package work runs inside them too.
    if (options.unpaced && !std::dynamic_pointer_cast<engine::render::SdlWindow>(config.renderBackend))
        config.workerPolicy = engine::WorkerPolicy::Inline;
    return true;
}

engine::EngineConfig engineConfigFor(const Options& options) {
    engine::EngineConfig config;
    config.projectSettingsFile = options.projectSettings;
    if (options.persistent || options.temporary || options.data) {
        engine::io::Paths defaults = engine::io::defaultPaths();
        config.paths =
            engine::io::Paths(options.persistent.value_or(defaults.persistent()),
                              options.temporary.value_or(defaults.temporary()), options.data.value_or(defaults.data()));
    }
    return config;
}

// Purchases only: a run without a usable "billing" section plays on and refuses them. Read before the engine, which
// installs the device with its store: a local run's configuration may ask for the local one.
void readBilling(const Options& options, engine::EngineConfig& config) {
    const std::string dataFolder = config.paths ? config.paths->data() : engine::io::defaultPaths().data();
    CashFlowEndpoints::LoadConfigFile(Secrets::ConfigFilePath(options.config, dataFolder));
#if GAME_LOCAL_STORE
    // Each run numbers its orders apart from the runs before, since the billing server refuses one it has seen.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Its purchases not yet consumed stay beside the game's data, so a client stopped before crediting finds them at
    // its next start, as on a device.
    config.services.billing = CashFlowLocalStore::Make(
        CashFlowEndpoints::Get(),
        fmt::format("GPA.LOCAL-{}-", std::chrono::duration_cast<std::chrono::seconds>(now).count()),
        dataFolder + "/local_store_purchases.json");
#else
    (void)config;
    if (CashFlowEndpoints::Get().FakeStore)
        engine::log(engine::LogLevel::Warning, "Main",
                    "this client has no local store: billing.fake_store is not used");
#endif
}

// Sound goes with the window: a headless run stays silent. A machine without an audio device runs on without sound.
void startSound(const Options& options, bool windowed) {
    engine::audio::system().setMuted(options.mute);
    if (!windowed || options.mute) return;
    std::string soundError;
    if (auto sound = engine::render::SdlAudio::open(&soundError)) {
        engine::audio::system().setBackend(std::move(sound));
    } else {
        engine::logf(engine::LogLevel::Warning, "Main", "no sound: {}", soundError);
    }
}

// Before anything that scrambles, signs or decrypts; a file named on purpose that cannot be read stops the run
// rather than talking to servers with the wrong keys.
bool readSecrets(const Options& options, engine::Engine& engine) {
    if (!Secrets::LoadConfigFile(options.config, engine::io::paths().data()) && !options.config.empty()) {
        std::fprintf(stderr, "client: the configuration %s cannot be used\n", options.config.c_str());
        return false;
    }
    if (!client::applyTrustFile(Secrets::ConfigFilePath(options.config, engine::io::paths().data()), engine.http())) {
        std::fprintf(stderr, "client: the trust file of %s cannot be used\n", options.config.c_str());
        return false;
    }
    return true;
}

// The scene object "Main" with the start-up driver and whatever the options put beside it.
void buildRoot(const Options& options, const TourPlan& plan, bool windowed) {
    auto* root = engine::scene::createObject("Main");
    root->addComponent<client::QuitOnSignal>();
    if (options.exitOnLogin) root->addComponent<client::QuitOnLogin>();
    if (options.exitOnHome) root->addComponent<client::QuitOnHome>();
    if (options.chooseFirstDataServer) root->addComponent<client::ChooseFirstDataServer>();
#if GAME_TOURS
    if (plan.flow) {
        client::TourRunner::mFlow = plan.flow;
        client::TourRunner::mCapturesDir = options.captures;
        client::TourRunner::mInput =
            options.tourInput == "x11" ? client::TourRunner::InputKind::X11 : client::TourRunner::InputKind::Queue;
        client::TourRunner::mQuitAtEnd = !plan.wayInOnly;
        if (options.unpaced && !windowed) client::TourRunner::mWallClockFloorSeconds = kSteppedHangBoundSeconds;
        root->addComponent<client::TourRunner>();
    }
#else
    (void)plan;
    (void)windowed;
#endif
#ifndef NDEBUG
    // A developer scene starts once the start-up has downloaded the content it shows, where the login would.
    if (options.devScene) {
        const std::span<const std::string_view> names = DevScene::Names();
        if (std::find(names.begin(), names.end(), *options.devScene) != names.end()) {
            Main::mOpenDevScene = [name = *options.devScene, at = engine::Ref<engine::SceneObject>(root)] {
                if (engine::SceneObject* r = at.get()) DevScene::Start(name, *r);
            };
        } else {
            std::string known;
            for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
            engine::logf(engine::LogLevel::Warning, "Main", "no developer scene {}: the scenes are {}",
                         *options.devScene, known);
        }
    }
#endif
    root->addComponent<Main>();
}

struct RunEnd {
    int frames = 0;
    bool shotWritten = true;
    // Set when the run stopped before its first frame; the exit code to give.
    std::optional<int> refused;
};

// Runs frames until the engine is asked to quit (or for --frames), then writes the screenshot asked for.
RunEnd runClient(const Options& options, const TourPlan& plan, engine::EngineConfig config) {
    RunEnd end;
    const bool windowed = std::dynamic_pointer_cast<engine::render::SdlWindow>(config.renderBackend) != nullptr;
    engine::Engine engine(std::move(config));
    startSound(options, windowed);
    if (!readSecrets(options, engine)) {
        end.refused = 2;
        return end;
    }
    buildRoot(options, plan, windowed);
    engine::log(engine::LogLevel::Info, "Main", "engine started");
    // Frames faster than the wall clock are for no one's eyes: a window keeps its pace (a tour whose header asks for
    // none is watched at the speed a person plays it).
    const bool unpaced = options.unpaced && !windowed;
    if (options.unpaced && windowed)
        engine::log(engine::LogLevel::Info, "Main", "--unpaced: a window keeps the wall clock's pace");
#if GAME_TOURS
    const std::function<bool()> awaitsOutside = [] { return client::TourRunner::WaitOverdue(); };
#else
    const std::function<bool()> awaitsOutside;
#endif
    end.frames = unpaced ? RunSteppedFrames(engine, options.frames, awaitsOutside) : engine.runRealtime(options.frames);
    engine::logf(engine::LogLevel::Info, "Main", "stopped after {} frames", end.frames);
    if (!options.screenshot.empty()) {
        const engine::render::Image* shot = engine.renderBackend().lastFrame();
        end.shotWritten = shot && engine::render::writePng(*shot, options.screenshot);
        if (end.shotWritten)
            engine::logf(engine::LogLevel::Info, "Main", "screenshot written to {}", options.screenshot);
    }
    return end;
}

// 0, or 3 when the run stopped before what it was asked to reach, 4 when its screenshot could not be written.
int exitCode(const Options& options, const TourPlan& plan, const RunEnd& end) {
    if (!end.shotWritten) {
        std::fprintf(stderr, "client: no screenshot written to %s\n", options.screenshot.c_str());
        return 4;
    }
#if GAME_TOURS
    if (plan.flow && (plan.wayInOnly ? client::TourRunner::mFailed : !client::TourRunner::mPlayed)) {
        std::fprintf(stderr, "client: stopped after %d frames before the tour %s was played (see the log)\n",
                     end.frames, plan.flow->name.c_str());
        return 3;
    }
#else
    (void)plan;
#endif
    if (options.exitOnLogin && !g_reachedLogin) {
        std::fprintf(stderr, "client: stopped after %d frames without reaching the login screen\n", end.frames);
        return 3;
    }
    if (options.exitOnHome && !g_reachedHome) {
        std::fprintf(stderr, "client: stopped after %d frames without reaching the home page\n", end.frames);
        return 3;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseArgs(argc, argv, options)) {
        printHelp(stderr);
        return 2;
    }
#ifdef NDEBUG
    if (options.devScene) {
        std::fprintf(stderr, "client: --dev-scene needs a debug build; this client has no developer scenes\n");
        return 2;
    }
#endif
    TourPlan plan;
    if (!readTours(options, plan)) return 2;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    GRandomSeed::SetFixed(options.seed);

    engine::EngineConfig config = engineConfigFor(options);
    if (!options.dataServerList.empty()) RMSGlobal::DATA_SERVER_LIST_OVERRIDE = options.dataServerList;
    if (!chooseBackend(options, config)) return 2;
    // Held past the engine, whose teardown still releases what it made through the backend.
    std::shared_ptr<engine::render::Backend> backend = config.renderBackend;
    readBilling(options, config);
    const RunEnd end = runClient(options, plan, std::move(config));
    backend.reset();
    if (end.refused) return *end.refused;
    return exitCode(options, plan, end);
}
